#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;

/// What one tween animates and how it reads and writes it: a transform property of a target
/// object, or a value reached through a getter and a setter. Start values are read by Capture
/// (when the tween starts, after its delay); Apply writes the value for an eased progress.
class TweenTrack {
public:
    enum class Kind : uint8_t {
        None,  ///< sequences and delayed calls animate nothing themselves
        Position,
        LocalPosition,
        Scale,
        Rotation,            ///< world rotation, shortest arc (quaternion)
        LocalRotation,       ///< local rotation, shortest arc (quaternion)
        EulerRotation,       ///< world Euler angles, interpolated per axis
        LocalEulerRotation,  ///< local Euler angles, interpolated per axis
        LookAt,              ///< world rotation toward a point (captured at start)
        PunchPosition,
        PunchRotation,
        PunchScale,
        Value,  ///< 1, 2 or 4 floats through a getter and setter
    };
    /// Axis bits of a partial tween (MoveY, AnchorPosX ...); untouched axes keep their current value.
    static constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisW = 8, kAllAxes = 15;

    using Values = std::array<float, 4>;
    using Getter = std::function<void(float* out)>;
    using Setter = std::function<void(const float* in)>;

    TweenTrack() = default;

    /// A transform track on `target`. `to` holds a position/scale/Euler vector in x,y,z, a
    /// quaternion in x,y,z,w, a look-at point, or a punch offset.
    static TweenTrack ForTransform(Kind kind, GameObject& target, Values to, uint8_t axes = kAllAxes);
    /// A value track of `components` floats (1, 2 or 4). With `clamp01` every written component is
    /// kept in 0..1 (alpha, fill amount, colour), so overshooting eases cannot leave that range.
    static TweenTrack ForValue(int components, Getter get, Setter set, Values to, uint8_t axes, bool clamp01);
    /// Value tracks over typed getters and setters (both required).
    static TweenTrack ForFloat(std::function<float()> get, std::function<void(float)> set, float to,
                               bool clamp01);
    static TweenTrack ForVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                              uint8_t axes);
    /// Colour components are kept in 0..1.
    static TweenTrack ForColor(std::function<Color()> get, std::function<void(const Color&)> set,
                               const Color& to);

    /// Punch shape: `vibrato` swings that decay to the start value; `elasticity` (0..1) scales the
    /// swings back past the start.
    void SetPunch(int vibrato, float elasticity);
    void SetUp(const Vec3& up) { _up = up; }

    Kind kind() const { return _kind; }
    bool hasTarget() const { return _hasTarget; }
    /// False once the target object of a transform track is destroyed.
    bool TargetAlive() const { return !_hasTarget || static_cast<bool>(_target); }
    const GameObject* target() const { return _target.get(); }

    /// Reads the start value; with `relative` the end value is taken as an offset from it.
    void Capture(bool relative);
    /// Writes the value at eased progress `p` (0 = start, 1 = end; may overshoot).
    void Apply(float p);
    /// Drops getter and setter (their captures) so a released slot holds nothing.
    void Reset() { *this = TweenTrack(); }

private:
    void Read(float* out) const;
    void Write(const float* v);

    Kind _kind = Kind::None;
    uint8_t _axes = kAllAxes;
    uint8_t _components = 0;
    bool _clamp01 = false;
    bool _hasTarget = false;
    Ref<GameObject> _target;
    Values _from{};
    Values _to{};
    Vec3 _up = Vec3::Up();
    int _vibrato = 10;
    float _elasticity = 1;
    // A value tween keeps the caller's getter and setter as given: wrapping them in another
    // std::function would not fit its small buffer and cost a heap allocation per tween.
    enum class ValueType : uint8_t { Raw, Float, Vec2, Color };
    ValueType _valueType = ValueType::Raw;
    Getter _get;
    Setter _set;
    std::function<float()> _getFloat;
    std::function<void(float)> _setFloat;
    std::function<Vec2()> _getVec2;
    std::function<void(Vec2)> _setVec2;
    std::function<Color()> _getColor;
    std::function<void(const Color&)> _setColor;
};

}  // namespace zb
