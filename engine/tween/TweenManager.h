#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTrack.h"

namespace zb {

class FrameLoop;
class GameObject;
class World;
struct Time;

struct TweenManagerSettings {
    /// Ease of new tweens (sequences and punches start Linear).
    Ease defaultEase = Ease::OutQuad;
    /// Slots reserved up front; more are added as needed (at creation, never while stepping).
    uint32_t reserve = 256;
};

/// Runs every tween of a world, once per frame in the tween phase (after routines). A tween on a
/// transform belongs to its target object and dies with it, silently; a value tween can be linked
/// to any object (`link`, or SetLink) for the same effect. Tweens advance on scaled time unless
/// SetUpdate(true). A tween made before the tween phase advances in that same frame. Callbacks
/// may create and kill tweens at any time: a kill takes effect at once (no more callbacks), slots
/// are freed after the step, and tweens created while stepping first advance in the next frame.
/// Storage is pooled: a live tween costs no allocation per step.
class TweenManager {
public:
    using Callback = TweenCallback;

    explicit TweenManager(const Time& time, TweenManagerSettings settings = {});
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Binds this manager in `world.services()` and steps it in FrameLoop::Phase::Tweens. The
    /// manager must use `world.time()` and outlive the loop's frames.
    void Install(World& world, FrameLoop& loop);

    // --- transform tweens (the target owns them) ---
    TweenHandle Move(GameObject& target, const Vec3& to, float duration);
    TweenHandle MoveX(GameObject& target, float to, float duration);
    TweenHandle MoveY(GameObject& target, float to, float duration);
    TweenHandle MoveZ(GameObject& target, float to, float duration);
    TweenHandle LocalMove(GameObject& target, const Vec3& to, float duration);
    TweenHandle LocalMoveX(GameObject& target, float to, float duration);
    TweenHandle LocalMoveY(GameObject& target, float to, float duration);
    TweenHandle LocalMoveZ(GameObject& target, float to, float duration);
    /// Local scale.
    TweenHandle Scale(GameObject& target, const Vec3& to, float duration);
    TweenHandle Scale(GameObject& target, float uniform, float duration);
    TweenHandle ScaleX(GameObject& target, float to, float duration);
    TweenHandle ScaleY(GameObject& target, float to, float duration);
    TweenHandle ScaleZ(GameObject& target, float to, float duration);
    /// World rotation to Euler angles (degrees).
    TweenHandle Rotate(GameObject& target, const Vec3& euler, float duration,
                       RotateMode mode = RotateMode::Fast);
    TweenHandle Rotate(GameObject& target, const Quat& to, float duration);
    TweenHandle LocalRotate(GameObject& target, const Vec3& euler, float duration,
                            RotateMode mode = RotateMode::Fast);
    TweenHandle LocalRotate(GameObject& target, const Quat& to, float duration);
    /// Turns the target to face `worldPoint` (direction taken when the tween starts).
    TweenHandle LookAt(GameObject& target, const Vec3& worldPoint, float duration,
                       const Vec3& up = Vec3::Up());
    /// Shakes the local value by `punch` in `vibrato` decaying swings and returns to the start.
    TweenHandle PunchPosition(GameObject& target, const Vec3& punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    /// `punch` in Euler degrees, applied in local space.
    TweenHandle PunchRotation(GameObject& target, const Vec3& punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle PunchScale(GameObject& target, const Vec3& punch, float duration, int vibrato = 10,
                           float elasticity = 1);

    // --- value tweens (getter and setter; `link` may be null when they touch nothing mortal) ---
    TweenHandle Float(Object* link, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);
    /// Group alpha; kept in 0..1.
    TweenHandle Fade(Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration);
    /// Image fill amount; kept in 0..1.
    TweenHandle FillAmount(Object* link, std::function<float()> getter, std::function<void(float)> setter,
                           float to, float duration);
    /// Colour; components kept in 0..1.
    TweenHandle ColorTo(Object* link, std::function<Color()> getter, std::function<void(const Color&)> setter,
                        const Color& to, float duration);
    /// A widget's anchored position (pixels of the reference resolution).
    TweenHandle AnchorPos(Object* link, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                          Vec2 to, float duration);
    TweenHandle AnchorPosX(Object* link, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                           float to, float duration);
    TweenHandle AnchorPosY(Object* link, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                           float to, float duration);

    // --- timing ---
    /// Calls `callback` after `delay` seconds (a tween with nothing to animate).
    TweenHandle DelayedCall(Object* link, float delay, Callback callback);
    /// An empty sequence; build it with Append/Join/Insert... on the handle. Starts playing at
    /// once like any tween (it runs from the next tween step).
    TweenHandle Sequence(Object* link = nullptr);

    /// Kills every top-level tween whose target or link is `target` (nested tweens belong to
    /// their sequence). Returns how many were killed.
    int KillAll(const Object& target, bool complete = false);
    /// Kills every tween.
    int KillAll(bool complete = false);

    /// Advances every playing tween by this frame's delta. Called by the frame loop.
    void Step();

    /// Live tweens, nested ones included.
    size_t liveCount() const { return _live; }
    /// Storage slots in use or free (tests check reuse).
    size_t slotCount() const { return _records.size(); }

private:
    friend class TweenHandle;
    static constexpr uint32_t kNone = 0xffffffffu;

    struct Item {
        uint32_t index = 0;  // child tween, unless `callback` is set
        uint32_t generation = 0;
        double start = 0;
        double lastLocal = -1;  // child time last applied; -1: never
        Callback callback;
    };

    struct Record {
        uint32_t generation = 1;
        bool live = false;
        bool isSequence = false;
        bool started = false;
        bool playing = true;
        bool complete = false;
        bool autoKill = true;
        bool unscaled = false;
        bool relative = false;
        bool linked = false;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        double duration = 0;  // one cycle (sequences: their timeline length)
        float delay = 0;
        double elapsed = 0;  // since play, delay included
        uint32_t parent = kNone;
        Ref<Object> link;
        TweenTrack track;
        Callback onStart, onUpdate, onComplete;
        // sequences
        std::vector<Item> items;
        double lastStart = 0;
        int64_t cycle = 0;
        double position = -1;  // timeline position last applied; -1: before the start
        uint32_t pass = 0;     // counts timeline passes, so a re-entrant seek is noticed
    };

    Record* Find(const TweenHandle& h);
    const Record* Find(const TweenHandle& h) const;
    /// The live sequence behind `h`; nullptr (logged when it is a plain tween) otherwise.
    Record* SequenceOf(const TweenHandle& h);
    /// The live top-level tween behind `h`; a nested one is logged (`what` is ignored on it).
    Record* Unnested(const TweenHandle& h, const char* what);
    TweenHandle HandleOf(uint32_t index) const;
    TweenHandle Create(TweenTrack track, float duration, Object* link);
    TweenHandle TransformTween(TweenTrack::Kind kind, GameObject& target, TweenTrack::Values to,
                               float duration, uint8_t axes = TweenTrack::kAllAxes);

    bool Alive(uint32_t index, uint32_t generation) const;
    bool TargetsDead(const Record& r) const;
    double Span(const Record& r) const;  // delay + all loops (infinite: a huge number)
    /// Runs a callback member of record `index`; false when the record died meanwhile.
    bool Fire(uint32_t index, Callback Record::*callback);
    bool Begin(uint32_t index);
    void Advance(uint32_t index, double dt);
    /// Puts record `index` at `t` seconds past its delay; fires OnUpdate. False if it died.
    bool Seek(uint32_t index, double t, bool fire);
    bool SeekSequence(uint32_t index, int64_t cycle, double position, bool fire);
    bool GotoPosition(uint32_t index, double position, bool fire);
    void Finish(uint32_t index);
    void DoComplete(uint32_t index);
    void DoRewind(uint32_t index);
    void DoKill(uint32_t index, bool complete);
    void MarkDead(uint32_t index);
    void Flush();
    /// False (logged) once a sequence has started or been nested: its timeline is fixed then.
    bool Editable(const Record& sequence) const;
    bool Nest(uint32_t sequence, const TweenHandle& child, double start);
    void AddCallback(uint32_t sequence, double at, Callback callback);

    const Time& _time;
    TweenManagerSettings _settings;
    uint32_t _registrySlot = 0;
    uint32_t _registryGeneration = 0;
    std::deque<Record> _records;  // a deque keeps references valid while callbacks create tweens
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;   // top-level tweens in creation order
    std::vector<uint32_t> _pending;  // created while stepping
    std::vector<uint32_t> _dead;     // killed; slots freed after the step
    size_t _live = 0;
    bool _stepping = false;
    bool _nested = false;  // a top-level tween joined a sequence since the last flush
};

}  // namespace zb
