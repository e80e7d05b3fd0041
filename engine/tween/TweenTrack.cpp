/*
 * Blends up to four floats from a start to an end value as eased progress comes in. A factory
 * stores the end value, Capture reads the live value into `_from` and, for most kinds, can turn
 * `_to` from an offset or a point into an absolute end, and Apply then computes a value from the
 * pair and passes it to Write. Read and Write map the floats to a transform property or a typed
 * getter and setter. Capture has to run before Apply, and only once per run: a second relative
 * Capture would add the start to an end that is already absolute.
 */
#include "engine/tween/TweenTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

Quat ToQuat(const TweenTrack::Values& v) {
    return {v[0], v[1], v[2], v[3]};
}
void FromQuat(const Quat& q, float* out) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
void FromVec3(const Vec3& p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Quat::Slerp clamps; Back and Elastic eases need the arc continued past both ends.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float p) {
    if (p >= 0 && p <= 1) return Quat::Slerp(a, b, p);
    // q and -q are the same rotation, so flipping `b` when the dot product is negative makes the
    // continued arc the shorter one.
    Quat bb = Quat::Dot(a, b) < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
    Quat delta = (Quat::Inverse(a) * bb).Normalized();
    float w = std::clamp(delta.w, -1.0f, 1.0f);
    float sinHalf = std::sqrt(1 - w * w);
    // The sine of the half angle is the length of delta's vector part. Near zero the two rotations
    // coincide and there is no axis to divide out, so `a` stands for every p.
    if (sinHalf < 1e-6f) return a;
    Vec3 axis{delta.x / sinHalf, delta.y / sinHalf, delta.z / sinHalf};
    float degrees = 2 * std::acos(w) * Mathf::Rad2Deg;
    // Scaling the angle rather than blending components is what carries on past the ends: for a 90
    // degree arc, p = 1.1 turns 99 degrees from `a` and p = -0.1 turns 9 degrees the other way.
    return (a * Quat::AngleAxis(degrees * p, axis)).Normalized();
}

bool IsQuatKind(TweenTrack::Kind k) {
    using K = TweenTrack::Kind;
    return k == K::Rotation || k == K::LocalRotation || k == K::LookAt || k == K::PunchRotation;
}

}  // namespace

TweenTrack TweenTrack::ForTransform(Kind kind, GameObject& target, Values to, uint8_t axes) {
    TweenTrack t;
    t._kind = kind;
    t._target = Ref<GameObject>(&target);
    t._hasTarget = true;
    t._to = to;
    t._axes = axes;
    t._components = IsQuatKind(kind) ? 4 : 3;
    return t;
}

TweenTrack TweenTrack::ForValue(int components, Getter get, Setter set, Values to, uint8_t axes,
                                bool clamp01) {
    TweenTrack t;
    t._kind = Kind::Value;
    // The value loops index four-float arrays by this count, so it must stay within 1..4.
    t._components = static_cast<uint8_t>(std::clamp(components, 1, 4));
    t._get = std::move(get);
    t._set = std::move(set);
    t._to = to;
    t._axes = axes;
    t._clamp01 = clamp01;
    return t;
}

TweenTrack TweenTrack::ForFloat(std::function<float()> get, std::function<void(float)> set, float to,
                                bool clamp01) {
    ZB_ASSERT(get && set, "a value tween needs a getter and a setter");
    // The raw accessors stay null; `_valueType` sends Read and Write to the typed pair instead.
    // Those calls have no null check of their own, hence the assert above.
    TweenTrack t = ForValue(1, nullptr, nullptr, {to, 0, 0, 0}, kAllAxes, clamp01);
    t._valueType = ValueType::Float;
    t._getFloat = std::move(get);
    t._setFloat = std::move(set);
    return t;
}

TweenTrack TweenTrack::ForVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                               uint8_t axes) {
    ZB_ASSERT(get && set, "a value tween needs a getter and a setter");
    TweenTrack t = ForValue(2, nullptr, nullptr, {to.x, to.y, 0, 0}, axes, false);
    t._valueType = ValueType::Vec2;
    t._getVec2 = std::move(get);
    t._setVec2 = std::move(set);
    return t;
}

TweenTrack TweenTrack::ForColor(std::function<Color()> get, std::function<void(const Color&)> set,
                                const Color& to) {
    ZB_ASSERT(get && set, "a value tween needs a getter and a setter");
    TweenTrack t = ForValue(4, nullptr, nullptr, {to.r, to.g, to.b, to.a}, kAllAxes, true);
    t._valueType = ValueType::Color;
    t._getColor = std::move(get);
    t._setColor = std::move(set);
    return t;
}

void TweenTrack::SetPunch(int vibrato, float elasticity) {
    // Zero swings would make the sine in Apply zero throughout, and the punch would not move.
    _vibrato = std::max(1, vibrato);
    _elasticity = Mathf::Clamp01(elasticity);
}

// Leaves `out` as it was when the target is gone or a raw track has no getter, so callers pass
// arrays that already hold usable numbers.
void TweenTrack::Read(float* out) const {
    if (_kind == Kind::Value) {
        switch (_valueType) {
            case ValueType::Raw:
                if (_get) _get(out);
                break;
            case ValueType::Float:
                out[0] = _getFloat();
                break;
            case ValueType::Vec2: {
                const Vec2 v = _getVec2();
                out[0] = v.x;
                out[1] = v.y;
                break;
            }
            case ValueType::Color: {
                const Color c = _getColor();
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
                break;
            }
        }
        return;
    }
    GameObject* go = _target.get();
    if (!go) return;
    const Transform& tr = go->transform();
    switch (_kind) {
        case Kind::Position:
            FromVec3(tr.position(), out);
            break;
        case Kind::LocalPosition:
        case Kind::PunchPosition:
            FromVec3(tr.localPosition, out);
            break;
        case Kind::Scale:
        case Kind::PunchScale:
            FromVec3(tr.localScale, out);
            break;
        case Kind::Rotation:
        case Kind::LookAt:
            FromQuat(tr.rotation(), out);
            break;
        case Kind::LocalRotation:
        case Kind::PunchRotation:
            FromQuat(tr.localRotation, out);
            break;
        case Kind::EulerRotation:
            FromVec3(tr.eulerAngles(), out);
            break;
        case Kind::LocalEulerRotation:
            FromVec3(tr.localEulerAngles(), out);
            break;
        case Kind::None:
        case Kind::Value:
            break;
    }
}

void TweenTrack::Write(const float* v) {
    if (_kind == Kind::Value) {
        switch (_valueType) {
            case ValueType::Raw:
                if (_set) _set(v);
                break;
            case ValueType::Float:
                _setFloat(v[0]);
                break;
            case ValueType::Vec2:
                _setVec2(Vec2{v[0], v[1]});
                break;
            case ValueType::Color:
                _setColor(Color{v[0], v[1], v[2], v[3]});
                break;
        }
        return;
    }
    GameObject* go = _target.get();
    if (!go) return;
    Transform& tr = go->transform();
    switch (_kind) {
        case Kind::Position:
            tr.SetPosition(ToVec3(v));
            break;
        case Kind::LocalPosition:
        case Kind::PunchPosition:
            tr.localPosition = ToVec3(v);
            break;
        case Kind::Scale:
        case Kind::PunchScale:
            tr.localScale = ToVec3(v);
            break;
        case Kind::Rotation:
        case Kind::LookAt:
            tr.SetRotation({v[0], v[1], v[2], v[3]});
            break;
        case Kind::LocalRotation:
        case Kind::PunchRotation:
            tr.localRotation = Quat{v[0], v[1], v[2], v[3]}.Normalized();
            break;
        case Kind::EulerRotation:
            tr.SetRotation(Quat::Euler(ToVec3(v)));
            break;
        case Kind::LocalEulerRotation:
            tr.localRotation = Quat::Euler(ToVec3(v));
            break;
        case Kind::None:
        case Kind::Value:
            break;
    }
    if (go->kindBits()) go->NotifySubtreeChanged(SubtreeChange::Layout);  // a widget moved, turned or grew
}

void TweenTrack::Capture(bool relative) {
    if (_kind == Kind::None) return;
    Read(_from.data());
    switch (_kind) {
        case Kind::Rotation:
        case Kind::LocalRotation:
            if (relative) FromQuat((ToQuat(_from) * ToQuat(_to)).Normalized(), _to.data());
            break;
        // The point in `_to` is replaced by the rotation that faces it, measured from where the
        // object stands now; later movement of the object does not re-aim the tween. `relative`
        // has no effect here.
        case Kind::LookAt: {
            GameObject* go = _target.get();
            Vec3 dir = ToVec3(_to.data()) - (go ? go->transform().position() : Vec3{});
            // A point within about 1e-6 units of the object gives no direction to look in, so the
            // end becomes the start and the rotation holds still.
            if (dir.SqrLength() < 1e-12f)
                _to = _from;
            else
                FromQuat(Quat::LookRotation(dir, _up), _to.data());
            break;
        }
        case Kind::PunchPosition:
        case Kind::PunchRotation:
        case Kind::PunchScale:
            break;  // `_to` is the punch offset
        default:
            // Start 5 with offset 3 gives end 8. Masked axes are shifted as well, which does no
            // harm because Apply overwrites them with their current values.
            if (relative)
                for (int i = 0; i < _components; ++i) _to[i] += _from[i];
            break;
    }
}

void TweenTrack::Apply(float p) {
    float v[4] = {0, 0, 0, 0};
    switch (_kind) {
        case Kind::None:
            return;
        case Kind::Rotation:
        case Kind::LocalRotation:
        case Kind::LookAt:
            FromQuat(SlerpUnclamped(ToQuat(_from), ToQuat(_to), p), v);
            break;
        case Kind::PunchPosition:
        case Kind::PunchRotation:
        case Kind::PunchScale: {
            // Decaying swings that end exactly on the start value.
            float s = std::sin(Mathf::PI * static_cast<float>(_vibrato) * p);
            if (s < 0) s *= _elasticity;
            // The fade reaches zero at p = 1 and the clamp keeps it there for overshooting eases,
            // so the last write is the start value.
            float f = (1 - Mathf::Clamp01(p)) * s;
            if (_kind == Kind::PunchRotation) {
                Quat q = ToQuat(_from) * Quat::Euler(_to[0] * f, _to[1] * f, _to[2] * f);
                FromQuat(q, v);
            } else {
                for (int i = 0; i < 3; ++i) v[i] = _from[i] + _to[i] * f;
            }
            break;
        }
        default:
            for (int i = 0; i < _components; ++i) {
                // The end is written exactly, not as from + (to - from).
                v[i] = p == 1 ? _to[i] : _from[i] + (_to[i] - _from[i]) * p;
                // Fading from 0 to 1 at p = 1.1 would give 1.1; the clamp writes 1.
                if (_clamp01) v[i] = Mathf::Clamp01(v[i]);
            }
            break;
    }
    // Masked axes are read again on every Apply, not taken from `_from`, so something else can
    // move them while this tween runs: with only kAxisY set, x and z pass through unchanged.
    // Quaternion kinds ignore the mask because their four components are not independent axes.
    if ((_axes & kAllAxes) != kAllAxes && !IsQuatKind(_kind)) {
        float cur[4] = {0, 0, 0, 0};
        Read(cur);
        for (int i = 0; i < _components; ++i)
            if (!(_axes & (1u << i))) v[i] = cur[i];
    }
    Write(v);
}

}  // namespace zb
