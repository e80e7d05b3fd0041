/*
 * Moves a view's object toward its follow and look-at targets, and reports the resulting camera
 * state with shake added. UpdateState changes the transform and advances the noise; state() only
 * reads them, so it can be called repeatedly within a frame with the same result.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/random/Random.h"

namespace zb {
namespace {

// Activation order across every view; only the order matters.
uint64_t g_activationCounter = 0;

// Fraction of the remaining gap to close this frame so that `damping` seconds close 99% of it.
float DampFactor(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    constexpr float kLn100 = 4.605170186f;
    // Exponential decay makes the result independent of frame rate: two steps of dt/2 close the
    // same gap as one of dt. With damping 0.5, a step of 0.5 s closes 99% and one of 1/60 s about
    // 14%.
    return 1.0f - std::exp(-kLn100 * dt / damping);
}

}  // namespace

void VirtualCamera::SetPriority(int value) {
    _priority = value;
    Activate();
}

void VirtualCamera::Activate() {
    _activation = ++g_activationCounter;
}

void VirtualCamera::OnEnable() {
    Activate();
    // A view that was disabled may be far from its goal, so its first update jumps there instead
    // of gliding.
    _snap = true;
}

void VirtualCamera::SetFollow(Transform* target) {
    _follow = target ? &target->gameObject() : nullptr;
}

Transform* VirtualCamera::follow() const {
    GameObject* g = _follow.get();
    return g ? &g->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) {
    _lookAt = target ? &target->gameObject() : nullptr;
}

Transform* VirtualCamera::lookAt() const {
    GameObject* g = _lookAt.get();
    return g ? &g->transform() : nullptr;
}

NoiseChannel& VirtualCamera::AddNoise(NoiseProfile profile, uint32_t seed) {
    // Setting the lowest bit keeps the drawn seed from being 0.
    if (seed == 0) seed = random().NextU32() | 1u;
    _noise = std::make_unique<NoiseChannel>(profile, seed);
    return *_noise;
}

void VirtualCamera::UpdateState(float dt) {
    Transform& t = transform();
    if (Transform* f = follow()) {
        Vec3 offset = binding == FollowBinding::TargetLocal ? f->rotation() * followOffset : followOffset;
        Vec3 goal = f->position() + offset;
        Vec3 cur = t.position();
        if (_snap) {
            cur = goal;
        } else {
            cur.x += (goal.x - cur.x) * DampFactor(positionDamping.x, dt);
            cur.y += (goal.y - cur.y) * DampFactor(positionDamping.y, dt);
            cur.z += (goal.z - cur.z) * DampFactor(positionDamping.z, dt);
        }
        t.SetPosition(cur);
    }
    if (Transform* l = lookAt()) {
        // Measured from the position the follow step has just set, so the aim matches where the
        // view is this frame.
        Vec3 dir = l->position() + lookAtOffset - t.position();
        // Closer than 0.00001 m there is no usable direction, so the rotation is kept.
        if (dir.SqrLength() > 1e-10f) {
            Quat goal = Quat::LookRotation(dir, Vec3::Up());
            t.SetRotation(_snap ? goal : Quat::Slerp(t.rotation(), goal, DampFactor(rotationDamping, dt)));
        }
    }
    if (_noise) _noise->Advance(dt);
    // Used up even when there is no target, so a target set later is approached with damping
    // unless Snap is called.
    _snap = false;
}

CameraState VirtualCamera::state() const {
    CameraState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    s.lens = lens;
    if (_noise) {
        // Shake goes into the returned copy and not into the transform; otherwise it would feed
        // into the next damping step and pile up. The offset is turned by the rotation before
        // shake, to lie along the camera's axes.
        s.position = s.position + s.rotation * _noise->positionOffset();
        s.rotation = (s.rotation * Quat::Euler(_noise->rotationOffset())).Normalized();
    }
    return s;
}

}  // namespace zb
