/*
 * Drives bone rotations from a named clip. Play and CrossFade both go through Begin, which maps
 * the clip's tracks to bone indices, resets the clocks and poses at once. From then on Update
 * calls Advance, which moves the clocks and has Apply write the bones. The per-track and per-bone
 * arrays filled in Begin fit the bone list as it stood at that moment.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

Animator::Animator(std::shared_ptr<const AnimationClipSet> clips) : _clips(std::move(clips)) {}

void Animator::SetClips(std::shared_ptr<const AnimationClipSet> clips) {
    _clips = std::move(clips);
    // _clip points into the set being let go, so it is dropped with it; Advance then does nothing
    // until the next Play.
    _clip = nullptr;
    _state.clear();
}

bool Animator::HasState(std::string_view state) const {
    return _clips && _clips->Find(state);
}

Skeleton* Animator::skeleton() {
    if (!_skeleton) {
        _skeleton = gameObject().GetComponent<Skeleton>();
        if (!_skeleton) _skeleton = &gameObject().AddComponent<Skeleton>();
    }
    return _skeleton;
}

void Animator::Awake() {
    skeleton();
}

bool Animator::Play(std::string_view state) {
    return Begin(state, 0.0f);
}

bool Animator::CrossFade(std::string_view state, float seconds) {
    return Begin(state, seconds);
}

bool Animator::Begin(std::string_view state, float fade) {
    const AnimationClip* clip = _clips ? _clips->Find(state) : nullptr;
    if (!clip) {
        Log::Warning("animator on '" + gameObject().name + "': no state '" + std::string(state) + "'");
        return false;
    }
    Skeleton* sk = skeleton();
    const auto& bones = sk->bones();
    _clip = clip;
    _state.assign(state);  // in the string's own room: a change of state allocates nothing
    _time = 0;
    // A clip has a track per bone it moves: sized for every bone at the first state, later
    // states fit.
    if (_trackBone.capacity() < bones.size()) _trackBone.reserve(bones.size());
    _trackBone.assign(clip->tracks().size(), -1);
    _animated.assign(bones.size(), false);
    for (size_t i = 0; i < clip->tracks().size(); ++i) {
        int bone = sk->IndexOf(clip->tracks()[i].bone);
        _trackBone[i] = bone;
        if (bone >= 0) _animated[static_cast<size_t>(bone)] = true;
    }
    _fade = fade > 0 ? fade : 0;
    _fadeTime = 0;
    if (_fade > 0) {
        // Taken before Apply overwrites the rotations. A fade begun during another one starts from
        // the half-blended pose the bones hold.
        _fadeFrom.resize(bones.size());
        for (size_t b = 0; b < bones.size(); ++b) _fadeFrom[b] = bones[b].transform->localRotation;
    }
    Apply();
    return true;
}

void Animator::Advance(float seconds) {
    if (!_clip) return;
    _time += seconds * speed;
    // The fade ignores `speed`: with speed 2 and a fade of 0.5 s, Advance(0.25) moves the clip by
    // 0.5 s and the blend weight to 0.25 / 0.5 = 0.5.
    if (_fade > 0) _fadeTime += seconds;
    Apply();
}

void Animator::Update() {
    Advance(time().deltaTime);
}

void Animator::Apply() {
    const auto& bones = skeleton()->bones();
    if (_animated.size() != bones.size()) return;  // skeleton rebuilt since Play
    const float t = _clip->LocalTime(_time);
    const float w = _fade > 0 ? std::min(1.0f, _fadeTime / _fade) : 1.0f;
    auto pose = [&](size_t bone, const Quat& target) {
        Transform& tr = *bones[bone].transform;
        tr.localRotation = w < 1.0f ? Quat::Slerp(_fadeFrom[bone], target, w).Normalized() : target;
    };
    for (size_t i = 0; i < _trackBone.size(); ++i)
        if (_trackBone[i] >= 0)
            pose(static_cast<size_t>(_trackBone[i]), _clip->Sample(_clip->tracks()[i], t));
    for (size_t b = 0; b < bones.size(); ++b)
        if (!_animated[b]) pose(b, bones[b].bindRotation);
    // This pass wrote the targets unblended, so later passes can skip the fade and _fadeFrom is no
    // longer read.
    if (w >= 1.0f) _fade = 0;
}

}  // namespace zb
