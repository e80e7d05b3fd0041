/*
 * Builds transform, projection and view matrices and applies them to points and directions.
 * Vectors are columns, so in a * b the matrix b acts first, and translation sits in column 3. Both
 * projections take view depth n to -1 and f to 1.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace zb {

// Scales, then rotates, then translates: each rotation column is multiplied by one component of s.
// q must have unit length, as the 1 - 2 * (...) terms assume it.
Mat4 Mat4::TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(1, 0) = (2 * (xy + wz)) * s.x;
    r.At(2, 0) = (2 * (xz - wy)) * s.x;
    r.At(0, 1) = (2 * (xy - wz)) * s.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(2, 1) = (2 * (yz + wx)) * s.y;
    r.At(0, 2) = (2 * (xz + wy)) * s.z;
    r.At(1, 2) = (2 * (yz - wx)) * s.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Our world is left-handed (+Z forward); GL clip space wants the camera looking down -Z, so the
// projection flips Z.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    // The long constant is pi / 180. A field of view of 90 degrees gives t = 1 / tan(45 degrees) =
    // 1.
    float t = 1.0f / std::tan(fovYDeg * 0.5f * 0.017453292519943295f);
    // A new Mat4 is the identity, and its 1 in the bottom right corner would otherwise be added to
    // w.
    for (float& v : r.m) v = 0;
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2.0f * f * n / (f - n);
    // Makes w equal to view z for the perspective divide. With n = 1 and f = 3, z = 1 gives (2 -
    // 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    r.At(3, 2) = 1.0f;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    r.At(0, 0) = 1.0f / (halfHeight * aspect);
    r.At(1, 1) = 1.0f / halfHeight;
    r.At(2, 2) = 2.0f / (f - n);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// Inverts the camera's rotation and translation: the offset is -eye turned by the inverse
// rotation, so eye itself maps to the origin. rot must have unit length, because Inverse only
// negates x, y and z.
Mat4 Mat4::View(const Vec3& eye, const Quat& rot) {
    Quat inv = Quat::Inverse(rot);
    Mat4 r = TRS(Vec3::Zero(), inv, Vec3::One());
    Vec3 t = inv * (-eye);
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
            r.At(rr, c) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w near zero returns the undivided coordinates rather than dividing by it.
    if (std::fabs(w) > 1e-9f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out column 3, so translation does not affect a direction, while scale still does.
Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

}  // namespace zb
