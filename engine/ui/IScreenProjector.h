#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// World → screen for the UI (off-screen indicators, icons that start at a world object). The
/// camera layer implements it and binds it in world().services() as IScreenProjector.
class IScreenProjector {
public:
    virtual ~IScreenProjector() = default;
    /// Screen pixels (origin bottom-left) in x and y; z is the distance in front of the camera
    /// (negative: behind it).
    virtual Vec3 WorldToScreenPoint(const Vec3& world) const = 0;
};

}  // namespace zb
