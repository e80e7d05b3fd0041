#pragma once
#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;
class Text;
class Transform;
class UiFactory;

/// The tap mini-game's speedometer: a dark face with one coloured band per multiplier range
/// (named on the band), the needle and, under the hub, the multiplier label. The needle's pivot
/// turns by the needle angles of the game (136° at position 0, −42° at position 1); the needle
/// inside it is turned so that the span between them reads symmetric about straight up.
struct SpeedometerDial {
    Ref<GameObject> root;
    Ref<GameObject> needlePivot;
    Ref<Text> label;

    /// `bounds` are the upper needle positions of the ranges (the last range runs to 1);
    /// `names` and `colours` are per range.
    static SpeedometerDial Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 position, float diameter,
                                 std::span<const float> bounds, std::span<const char* const> names,
                                 std::span<const Color> colours, float minAngle, float maxAngle);
};

}  // namespace zb
