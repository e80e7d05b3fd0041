/*
 * Builds rotations from directions, blends between rotations and reads Euler angles back. The
 * blending and Euler code expects unit quaternions. Inputs that leave an axis or angle undefined
 * are caught by thresholds and given a fixed answer.
 */
#include "engine/math/Quat.h"

#include <algorithm>

namespace zb {

Quat Quat::LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = forwardIn.Normalized();
    // Normalized returns zero for a near-zero vector, so a missing direction means no rotation.
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(upIn, f);
    // When up is parallel to forward there is no right axis, so world up stands in, or world right
    // if forward is itself nearly vertical.
    if (r.SqrLength() < 1e-12f) r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Right(), f);
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch first solves for a component well away from zero, because the others are divided
    // by s, which is four times that component. For the identity matrix tr = 3, s = 4 and w = 0.25
    // * 4 = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(const Vec3& a, const Vec3& b) {
    Vec3 na = a.Normalized(), nb = b.Normalized();
    float d = Vec3::Dot(na, nb);
    if (d > 0.999999f) return Identity();
    // Opposite directions have no unique axis, so one at right angles to a is chosen for the half
    // turn; Up replaces Right when a lies along Right.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), na);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), na);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(na, nb);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the wanted
    // quaternion up to scale. At 90 degrees both are 1, and normalising gives w = 0.707, the
    // cosine of 45 degrees.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b selects the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would make s below almost zero, so a normalised straight blend is
    // used.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and maxDegrees = 30, the blend factor is 1/3; the cap at 1 prevents
    // overshoot.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z composition.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // Near x = 90 or -90 degrees the Y and Z turns share an axis, so the other branch sets z to 0
    // and lets y carry both.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float rad) {
        float deg = rad * 57.29577951308232f;
        while (deg < 0) deg += 360.0f;
        while (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace zb
