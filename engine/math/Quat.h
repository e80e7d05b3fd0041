#pragma once
#include <cmath>

#include "engine/math/Vec3.h"

namespace zb {

/// A unit rotation quaternion. Euler angles are in degrees, applied Z, then X, then Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, const Vec3& axis) {
        Vec3 n = axis.Normalized();
        float h = degrees * 0.5f * 0.017453292519943295f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }

    /// Rotation that turns +Z to `forward` with `up` as close to +Y as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());

    /// Shortest rotation from direction a to direction b.
    static Quat FromToRotation(const Vec3& a, const Vec3& b);

    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 operator*(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;

    static constexpr float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Quat Inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Identity();
    }
    /// Angle between two rotations in degrees.
    static float Angle(const Quat& a, const Quat& b) {
        float d = std::fabs(Dot(a, b));
        d = d > 1 ? 1 : d;
        return 2.0f * std::acos(d) * 57.29577951308232f;
    }
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    /// Euler angles in degrees (0..360), inverse of Euler().
    Vec3 EulerAngles() const;
};

}  // namespace zb
