#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClipSet.h"
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace zb {

class Skeleton;

/// Plays named states (clips) on the Skeleton of its object, in the Update phase with scaled
/// time. Play restarts a state from its start and poses the bones at once; bones the clip does
/// not animate return to their bind rotation. A looping state wraps, any other holds its last
/// pose. While disabled nothing advances.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimationClipSet> clips = nullptr);

    void SetClips(std::shared_ptr<const AnimationClipSet> clips);
    const AnimationClipSet* clips() const { return _clips.get(); }
    bool HasState(std::string_view state) const;

    /// Starts `state` from its beginning. Unknown states are logged and leave the pose as it is.
    bool Play(std::string_view state);
    /// Like Play, blending from the current pose over `seconds`.
    bool CrossFade(std::string_view state, float seconds);

    const std::string& currentState() const { return _state; }
    /// Seconds since the current state started (scaled, times speed).
    float stateTime() const { return _time; }
    /// Playback rate; 1 is authored speed.
    float speed = 1.0f;

    /// Moves the current state on by `seconds` and poses the bones (Update calls it).
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    bool Begin(std::string_view state, float fade);
    void Apply();
    Skeleton* skeleton();

    std::shared_ptr<const AnimationClipSet> _clips;
    const AnimationClip* _clip = nullptr;
    std::string _state;
    float _time = 0;
    float _fade = 0;
    float _fadeTime = 0;
    std::vector<int> _trackBone;  // per clip track: bone index, -1 if the skeleton lacks it
    std::vector<bool> _animated;  // per bone: the clip drives it
    std::vector<Quat> _fadeFrom;  // per bone: pose when the fade began
    Skeleton* _skeleton = nullptr;
};

}  // namespace zb
