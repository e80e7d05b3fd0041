/*
 * Each frame, gathers the enabled views of all scenes, lets them move, picks the live one and
 * writes its state, or a blend toward it, to the main camera. A change of live view starts a blend
 * whose starting state is either the previous view, still followed as it moves, or a frozen copy
 * of the last output. The views have to be updated before the live state is read, or the camera
 * would lag a frame behind them.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

void CollectViews(Transform& t, std::vector<VirtualCamera*>& out) {
    GameObject& go = t.gameObject();
    // Stops the descent here, so views below an inactive or destroyed object are not collected
    // either.
    if (!go.activeInHierarchy() || go.IsDestroyed()) return;
    for (auto& c : go.components())
        if (auto* v = dynamic_cast<VirtualCamera*>(c.get()); v && v->enabled() && !v->IsDestroyed())
            out.push_back(v);
    for (Transform* ch : t.children()) CollectViews(*ch, out);
}

}  // namespace

void CameraBrain::Install(World& world, FrameLoop& loop) {
    world.services().Bind<CameraBrain>(*this);
    loop.AddHook(FrameLoop::Phase::Camera, [this, &world] {
        const Time& t = world.time();
        Update(world, _settings.ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
    });
}

float CameraBrain::blendWeight() const {
    if (!_blending || _blendDuration <= 0.0f) return 1.0f;
    return EaseInOut(_blendElapsed / _blendDuration);
}

void CameraBrain::Update(World& world, float dt) {
    _views.clear();
    for (auto& scene : world.scenes())
        for (Transform* root : scene->RootTransforms()) CollectViews(*root, _views);

    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : _views) {
        v->UpdateState(dt);
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
            best = v;
    }

    // When no view is left, the live one becomes null but the last output is kept, so the next
    // view to appear blends from what was last shown instead of cutting.
    if (best != _live.get()) {
        if (best && _hasOutput && _settings.defaultBlendTime > 0.0f) {
            VirtualCamera* prev = _live.get();
            if (_blending || !prev) {
                // Cut short: start from what the camera shows now.
                _from.reset();
                _fromState = _output;
            } else {
                _from = prev;
                _fromState = prev->state();
            }
            _blending = true;
            _blendElapsed = 0.0f;
            // Copied at the start, so SetBlendTime during a blend affects later blends only.
            _blendDuration = _settings.defaultBlendTime;
        } else {
            _blending = false;
        }
        _live = best;
    }

    VirtualCamera* live = _live.get();
    if (!live) return;

    CameraState target = live->state();
    if (_blending) {
        _blendElapsed += dt;
        // Follows the previous view while it stays enabled; after that the last state read from it
        // remains the starting point.
        if (VirtualCamera* f = _from.get(); f && f->isActiveAndEnabled()) _fromState = f->state();
        if (_blendElapsed >= _blendDuration) {
            _blending = false;
            _from.reset();
            _output = target;
        } else {
            // With a 0.8 s blend, 0.2 s in gives t = 0.25 and an eased weight of 0.156.
            _output = CameraState::Lerp(_fromState, target, EaseInOut(_blendElapsed / _blendDuration));
        }
    } else {
        _output = target;
    }
    _hasOutput = true;

    // Selection and blend time have already advanced by now, so a missing main camera does not
    // hold up a running blend.
    if (Camera* cam = Camera::Main(world)) {
        cam->transform().SetPosition(_output.position);
        cam->transform().SetRotation(_output.rotation);
        cam->lens = _output.lens;
    }
}

}  // namespace zb
