#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidbodySettings.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {

class PhysicsWorld;
class Rigidbody;

/// A world with a frame loop and physics installed, for tests, benchmarks and scenarios:
/// CreateFloor(), CreateBox(), Simulate(seconds). Frames are 1/60 s, as in headless runs, so
/// physics runs through the real fixed-step accumulator.
class PhysicsScene {
public:
    explicit PhysicsScene(PhysicsSettings settings = {}, uint64_t seed = 1);
    ~PhysicsScene();

    World& world() { return *_world; }
    FrameLoop& loop() { return *_loop; }
    Scene& scene() { return *_scene; }
    PhysicsWorld& physics() { return *_physics; }

    /// A static box whose top face is at `topY`, `size` wide on X and Z, `thickness` deep.
    GameObject& CreateFloor(float topY = 0.0f, float size = 40.0f, float thickness = 1.0f, int layer = 0);
    /// A dynamic (or kinematic) box centred at `position`.
    GameObject& CreateBox(const std::string& name, const Vec3& position, const Vec3& size,
                          RigidbodySettings settings = {});
    GameObject& CreateSphere(const std::string& name, const Vec3& position, float radius,
                             RigidbodySettings settings = {});
    GameObject& CreateCapsule(const std::string& name, const Vec3& position, float radius, float height,
                              RigidbodySettings settings = {});

    /// Runs whole frames of 1/60 s until `seconds` of scaled time have passed.
    void Simulate(float seconds);
    /// One frame of 1/60 s.
    void Frame();

private:
    std::unique_ptr<World> _world;
    std::unique_ptr<FrameLoop> _loop;
    Scene* _scene = nullptr;
    PhysicsWorld* _physics = nullptr;
};

}  // namespace zb
