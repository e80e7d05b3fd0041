#pragma once
#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IScreenProjector.h"

namespace zb {

class UiSystem;
class World;

/// World → screen pixels through the world's main camera, on the screen the interface lays out
/// for: what the off-screen arrows and the floating numbers place themselves with. With no camera
/// every point reads as behind it.
class MainCameraProjector : public IScreenProjector {
public:
    MainCameraProjector(const World& world, const UiSystem& ui) : _world(world), _ui(ui) {}
    Vec3 WorldToScreenPoint(const Vec3& world) const override;

private:
    const World& _world;
    const UiSystem& _ui;
    mutable Ref<Camera> _camera;  // looked up again only when it goes or is switched off
};

}  // namespace zb
