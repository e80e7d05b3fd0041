/*
 * Builds a small physics world and drives it at a fixed frame time that does not depend on the
 * wall clock. The constructor makes the world, a loop over it, one scene, and then installs the
 * physics. The Create functions add objects to that scene, and Simulate advances them through
 * Frame.
 */
#include "engine/physics/testing/PhysicsScene.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace zb {

// Members are initialised in declaration order, so `_world` exists by the time the loop takes a
// reference to it.
PhysicsScene::PhysicsScene(PhysicsSettings settings, uint64_t seed)
    : _world(std::make_unique<World>(seed)), _loop(std::make_unique<FrameLoop>(*_world)) {
    _scene = &_world->CreateScene("Physics");
    _physics = &PhysicsWorld::Install(*_world, *_loop, settings);
}

// Left to themselves, the members would be destroyed in reverse order, loop first, so the resets
// are explicit.
PhysicsScene::~PhysicsScene() {
    // The loop owns the physics; let the world release its bodies first.
    _world.reset();
    _loop.reset();
}

GameObject& PhysicsScene::CreateFloor(float topY, float size, float thickness, int layer) {
    GameObject& go = _scene->CreateGameObject("Floor");
    go.layer = layer;
    // The box is centred on its object, so it is lowered by half its thickness: topY = 0 and
    // thickness = 1 put the centre at y = -0.5. Without a Rigidbody it stays static.
    go.transform().localPosition = {0, topY - thickness * 0.5f, 0};
    go.AddComponent<BoxCollider>(Vec3{size, thickness, size});
    return go;
}

GameObject& PhysicsScene::CreateBox(const std::string& name, const Vec3& position, const Vec3& size,
                                    RigidbodySettings settings) {
    GameObject& go = _scene->CreateGameObject(name);
    go.transform().localPosition = position;
    go.AddComponent<Rigidbody>(settings);
    go.AddComponent<BoxCollider>(size);
    return go;
}

GameObject& PhysicsScene::CreateSphere(const std::string& name, const Vec3& position, float radius,
                                       RigidbodySettings settings) {
    GameObject& go = _scene->CreateGameObject(name);
    go.transform().localPosition = position;
    go.AddComponent<Rigidbody>(settings);
    go.AddComponent<SphereCollider>(radius);
    return go;
}

GameObject& PhysicsScene::CreateCapsule(const std::string& name, const Vec3& position, float radius,
                                        float height, RigidbodySettings settings) {
    GameObject& go = _scene->CreateGameObject(name);
    go.transform().localPosition = position;
    go.AddComponent<Rigidbody>(settings);
    go.AddComponent<CapsuleCollider>(radius, height);
    return go;
}

void PhysicsScene::Frame() {
    _loop->Step(1.0f / 60.0f);
}

void PhysicsScene::Simulate(float seconds) {
    // Rounds to the nearest whole frame: 0.25 s runs 15 frames, 0.01 s runs one and 0.005 s none.
    int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace zb
