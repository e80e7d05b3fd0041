/*
 * A three-float vector with per-component arithmetic and the geometry helpers that Quat and Mat4
 * build on. Helpers that divide by a length first test for one near zero and return a fixed
 * fallback, so callers can get a zero vector or their own input back.
 */
#pragma once
#include <cmath>

namespace zb {

/// A 3D vector in metres (world space is Y-up, left-handed like the level data: +Z forward).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Division has no zero check, so the caller must rule out s = 0.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; the threshold must then be squared as
    // well.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // A length of 1e-6 or less gives the zero vector, so a result is not certain to have unit
        // length. LookRotation tests for this.
        return l > 1e-6f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }

    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping a and b flips the sign. Cross(Up(), Forward()) is (1 * 1 - 0
    // * 0, 0, 0), which is Right().
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    // t outside 0..1 extrapolates: going from 0 to 3 on an axis, t = 2 gives 6.
    static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
        Vec3 d = target - cur;
        float len = d.Length();
        // Returning target exactly lets repeated steps settle there. From the origin to (3, 4, 0)
        // len is 5, so maxDelta = 2 gives (1.2, 1.6, 0). The second test keeps a near-zero len out
        // of the division even when maxDelta is negative.
        if (len <= maxDelta || len < 1e-6f) return target;
        return cur + d / len * maxDelta;
    }
    /// Angle between two directions in degrees.
    static float Angle(const Vec3& a, const Vec3& b) {
        float denom = std::sqrt(a.SqrLength() * b.SqrLength());
        // A zero-length input has no direction, so the angle is reported as 0.
        if (denom < 1e-12f) return 0.0f;
        float c = Dot(a, b) / denom;
        // Rounding can take the cosine slightly outside -1..1, where acos gives NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29577951308232f;
    }
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
        float sq = n.SqrLength();
        if (sq < 1e-12f) return v;
        // Dividing by the squared length means n need not have unit length. For v = (1, 2, 0) and
        // n = (0, 2, 0) the factor is 4 / 4 = 1, which leaves (1, 0, 0).
        return v - n * (Dot(v, n) / sq);
    }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

}  // namespace zb
