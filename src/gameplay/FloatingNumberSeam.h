#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// What a floating number counts; numbers merge only with their own kind.
enum class FloatingNumberKind { Points };

/// The interface's layer of floating numbers ("100" over a kill or a smashed pole): a number
/// rises from a world point as the camera sees it.
class FloatingNumberSeam {
public:
    virtual ~FloatingNumberSeam() = default;
    virtual void ShowNumber(const Vec3& world, int amount, FloatingNumberKind kind) = 0;
};

}  // namespace zb
