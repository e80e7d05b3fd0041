/*
 * Advances pooled tween records and writes their eased values to a track or, for a sequence,
 * through its timeline to its children. Factory methods build a track and hand it to Create, which
 * takes a slot and returns an index-plus-generation handle. Step drives Advance, which waits out
 * the delay, then Seek, which picks cycle and eased fraction; sequences continue through
 * SeekSequence and GotoPosition back into Seek. Callbacks run inside this and may kill the record
 * being stepped, so Seek and its helpers return false when the caller must stop. Kills bump the
 * generation at once; Flush frees slots later.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace zb {
namespace {

// Live managers by slot, so a handle that outlives its manager reads stale instead of dangling.
struct RegistrySlot {
    // Null while the slot is free.
    TweenManager* manager = nullptr;
    // Starts at 1 and skips 0 on wrap, so the zero in a default handle matches no manager.
    uint32_t generation = 1;
};
struct Registry {
    // Indexed by the slot number stored in handles, so entries are recycled through `free` and not
    // erased.
    std::vector<RegistrySlot> slots;
    std::vector<uint32_t> free;
};
// Built on first use, which is inside the first manager's constructor or handle lookup, so it does
// not depend on the initialisation order of other globals.
Registry& registry() {
    static Registry r;
    return r;
}

using Kind = TweenTrack::Kind;
// Infinity lets endless tweens share the finite arithmetic: a finite time does not reach it, and
// clamping against it leaves the upper side open.
constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

// Resolves the owner through the registry instead of a stored pointer. The generation check
// rejects a handle whose manager is gone even when a newer manager has taken over the same slot.
TweenManager* TweenHandle::manager() const {
    Registry& r = registry();
    if (_generation == 0 || _manager >= r.slots.size()) return nullptr;
    const RegistrySlot& s = r.slots[_manager];
    return s.generation == _managerGeneration ? s.manager : nullptr;
}

TweenManager::TweenManager(const Time& time, TweenManagerSettings settings)
    : _time(time), _settings(settings) {
    Registry& r = registry();
    if (!r.free.empty()) {
        _registrySlot = r.free.back();
        r.free.pop_back();
    } else {
        _registrySlot = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[_registrySlot].manager = this;
    // A recycled slot arrives with the generation its last owner's destructor bumped; the copy
    // kept here is what HandleOf stamps into new handles.
    _registryGeneration = r.slots[_registrySlot].generation;
    _free.reserve(_settings.reserve);
    _active.reserve(_settings.reserve);
    _pending.reserve(_settings.reserve);
    _dead.reserve(_settings.reserve);
}

TweenManager::~TweenManager() {
    Registry& r = registry();
    RegistrySlot& s = r.slots[_registrySlot];
    s.manager = nullptr;
    // Turns the handles given out by this manager stale before the slot can be reused.
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(_registrySlot);
}

void TweenManager::Install(World& world, FrameLoop& loop) {
    // Step reads its deltas from _time, so a different clock here would run the tweens out of step
    // with their world.
    ZB_ASSERT(&world.time() == &_time,
              "a tween manager must run on the clock of the world it is installed in");
    world.services().Bind<TweenManager>(*this);
    loop.AddHook(FrameLoop::Phase::Tweens, [this] { Step(); });
}

// --- lookup -------------------------------------------------------------------------------

TweenManager::Record* TweenManager::Find(const TweenHandle& h) {
    // Index and generation have meaning only within one manager, so a handle from another one is
    // turned away before its index is used.
    if (h.manager() != this || h._index >= _records.size()) return nullptr;
    Record& r = _records[h._index];
    return (r.live && r.generation == h._generation) ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const TweenHandle& h) const {
    return const_cast<TweenManager*>(this)->Find(h);
}

TweenManager::Record* TweenManager::SequenceOf(const TweenHandle& h) {
    Record* r = Find(h);
    if (r && !r->isSequence) {
        Log::Error("tween: only a sequence takes Append, Join, Insert, intervals and callbacks");
        return nullptr;
    }
    return r;
}

TweenManager::Record* TweenManager::Unnested(const TweenHandle& h, const char* what) {
    Record* r = Find(h);
    if (r && r->parent != kNone) {
        // Its sequence laid out the timeline with the old values.
        Log::Warning(std::string("tween: ") + what + " is ignored on a tween inside a sequence");
        return nullptr;
    }
    return r;
}

TweenHandle TweenManager::HandleOf(uint32_t index) const {
    TweenHandle h;
    h._index = index;
    h._generation = _records[index].generation;
    h._manager = _registrySlot;
    h._managerGeneration = _registryGeneration;
    return h;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const Record& r = _records[index];
    return r.live && r.generation == generation;
}

// An empty link can mean that none was set or that the object was destroyed; the `linked` flag
// tells the two apart.
bool TweenManager::TargetsDead(const Record& r) const {
    return (r.linked && !r.link) || !r.track.TargetAlive();
}

// Time from the start of the delay to the end of the last loop. The delay counts once, not per
// loop: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenManager::Span(const Record& r) const {
    if (r.loops < 0) return kForever;
    return r.delay + r.duration * r.loops;
}

// --- creation -----------------------------------------------------------------------------

TweenHandle TweenManager::Create(TweenTrack track, float duration, Object* link) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
        _records.back().items.reserve(4);  // most sequences fit; reused slots keep it
    }
    Record& r = _records[index];
    uint32_t generation = r.generation;
    // The item vector is carried across the reset below so that its allocation survives. The
    // generation is carried over too; resetting it to 1 could make old handles to this slot valid
    // again.
    std::vector<Item> items = std::move(r.items);  // a reused slot keeps its sequence capacity
    r = Record{};
    r.items = std::move(items);
    r.items.clear();
    r.generation = generation;
    r.live = true;
    r.track = std::move(track);
    r.duration = std::max(0.0f, duration);
    r.ease = _settings.defaultEase;
    if (link) {
        r.link = Ref<Object>(link);
        r.linked = true;
    }
    ++_live;
    (_stepping ? _pending : _active).push_back(index);
    return HandleOf(index);
}

TweenHandle TweenManager::TransformTween(Kind kind, GameObject& target, TweenTrack::Values to, float duration,
                                         uint8_t axes) {
    return Create(TweenTrack::ForTransform(kind, target, to, axes), duration, nullptr);
}

TweenHandle TweenManager::Move(GameObject& t, const Vec3& to, float d) {
    return TransformTween(Kind::Position, t, {to.x, to.y, to.z, 0}, d);
}
// The zeros only fill the axes left out by the mask; they are not target values. The other
// single-axis variants work the same way.
TweenHandle TweenManager::MoveX(GameObject& t, float to, float d) {
    return TransformTween(Kind::Position, t, {to, 0, 0, 0}, d, TweenTrack::kAxisX);
}
TweenHandle TweenManager::MoveY(GameObject& t, float to, float d) {
    return TransformTween(Kind::Position, t, {0, to, 0, 0}, d, TweenTrack::kAxisY);
}
TweenHandle TweenManager::MoveZ(GameObject& t, float to, float d) {
    return TransformTween(Kind::Position, t, {0, 0, to, 0}, d, TweenTrack::kAxisZ);
}
TweenHandle TweenManager::LocalMove(GameObject& t, const Vec3& to, float d) {
    return TransformTween(Kind::LocalPosition, t, {to.x, to.y, to.z, 0}, d);
}
TweenHandle TweenManager::LocalMoveX(GameObject& t, float to, float d) {
    return TransformTween(Kind::LocalPosition, t, {to, 0, 0, 0}, d, TweenTrack::kAxisX);
}
TweenHandle TweenManager::LocalMoveY(GameObject& t, float to, float d) {
    return TransformTween(Kind::LocalPosition, t, {0, to, 0, 0}, d, TweenTrack::kAxisY);
}
TweenHandle TweenManager::LocalMoveZ(GameObject& t, float to, float d) {
    return TransformTween(Kind::LocalPosition, t, {0, 0, to, 0}, d, TweenTrack::kAxisZ);
}
TweenHandle TweenManager::Scale(GameObject& t, const Vec3& to, float d) {
    return TransformTween(Kind::Scale, t, {to.x, to.y, to.z, 0}, d);
}
TweenHandle TweenManager::Scale(GameObject& t, float uniform, float d) {
    return TransformTween(Kind::Scale, t, {uniform, uniform, uniform, 0}, d);
}
TweenHandle TweenManager::ScaleX(GameObject& t, float to, float d) {
    return TransformTween(Kind::Scale, t, {to, 0, 0, 0}, d, TweenTrack::kAxisX);
}
TweenHandle TweenManager::ScaleY(GameObject& t, float to, float d) {
    return TransformTween(Kind::Scale, t, {0, to, 0, 0}, d, TweenTrack::kAxisY);
}
TweenHandle TweenManager::ScaleZ(GameObject& t, float to, float d) {
    return TransformTween(Kind::Scale, t, {0, 0, to, 0}, d, TweenTrack::kAxisZ);
}

TweenHandle TweenManager::Rotate(GameObject& t, const Vec3& euler, float d, RotateMode mode) {
    // A quaternion cannot hold whole turns: 720 degrees about one axis is the same orientation as
    // 0. This mode therefore keeps the raw Euler angles, while the other path converts them to an
    // orientation.
    if (mode == RotateMode::Beyond360)
        return TransformTween(Kind::EulerRotation, t, {euler.x, euler.y, euler.z, 0}, d);
    return Rotate(t, Quat::Euler(euler), d);
}
TweenHandle TweenManager::Rotate(GameObject& t, const Quat& to, float d) {
    return TransformTween(Kind::Rotation, t, {to.x, to.y, to.z, to.w}, d);
}
TweenHandle TweenManager::LocalRotate(GameObject& t, const Vec3& euler, float d, RotateMode mode) {
    if (mode == RotateMode::Beyond360)
        return TransformTween(Kind::LocalEulerRotation, t, {euler.x, euler.y, euler.z, 0}, d);
    return LocalRotate(t, Quat::Euler(euler), d);
}
TweenHandle TweenManager::LocalRotate(GameObject& t, const Quat& to, float d) {
    return TransformTween(Kind::LocalRotation, t, {to.x, to.y, to.z, to.w}, d);
}

TweenHandle TweenManager::LookAt(GameObject& t, const Vec3& point, float d, const Vec3& up) {
    TweenTrack track = TweenTrack::ForTransform(Kind::LookAt, t, {point.x, point.y, point.z, 0});
    track.SetUp(up);
    return Create(std::move(track), d, nullptr);
}

namespace {
TweenTrack PunchTrack(Kind kind, GameObject& t, const Vec3& punch, int vibrato, float elasticity) {
    TweenTrack track = TweenTrack::ForTransform(kind, t, {punch.x, punch.y, punch.z, 0});
    track.SetPunch(vibrato, elasticity);
    return track;
}
}  // namespace

TweenHandle TweenManager::PunchPosition(GameObject& t, const Vec3& punch, float d, int vibrato,
                                        float elasticity) {
    // Create has just applied the configured default ease, so the punch factories replace it
    // through the new handle.
    return Create(PunchTrack(Kind::PunchPosition, t, punch, vibrato, elasticity), d, nullptr)
        .SetEase(Ease::Linear);
}
TweenHandle TweenManager::PunchRotation(GameObject& t, const Vec3& punch, float d, int vibrato,
                                        float elasticity) {
    return Create(PunchTrack(Kind::PunchRotation, t, punch, vibrato, elasticity), d, nullptr)
        .SetEase(Ease::Linear);
}
TweenHandle TweenManager::PunchScale(GameObject& t, const Vec3& punch, float d, int vibrato,
                                     float elasticity) {
    return Create(PunchTrack(Kind::PunchScale, t, punch, vibrato, elasticity), d, nullptr)
        .SetEase(Ease::Linear);
}

TweenHandle TweenManager::Float(Object* link, std::function<float()> getter,
                                std::function<void(float)> setter, float to, float d) {
    return Create(TweenTrack::ForFloat(std::move(getter), std::move(setter), to, false), d, link);
}

TweenHandle TweenManager::Fade(Object* link, std::function<float()> getter, std::function<void(float)> setter,
                               float to, float d) {
    // The last argument is what sets this apart from Float: it asks the track to keep the value
    // within 0..1. FillAmount does the same.
    return Create(TweenTrack::ForFloat(std::move(getter), std::move(setter), to, true), d, link);
}

TweenHandle TweenManager::FillAmount(Object* link, std::function<float()> getter,
                                     std::function<void(float)> setter, float to, float d) {
    return Create(TweenTrack::ForFloat(std::move(getter), std::move(setter), to, true), d, link);
}

TweenHandle TweenManager::ColorTo(Object* link, std::function<Color()> getter,
                                  std::function<void(const Color&)> setter, const Color& to, float d) {
    return Create(TweenTrack::ForColor(std::move(getter), std::move(setter), to), d, link);
}

TweenHandle TweenManager::AnchorPos(Object* link, std::function<Vec2()> getter,
                                    std::function<void(Vec2)> setter, Vec2 to, float d) {
    return Create(TweenTrack::ForVec2(std::move(getter), std::move(setter), to, TweenTrack::kAllAxes), d,
                  link);
}

TweenHandle TweenManager::AnchorPosX(Object* link, std::function<Vec2()> getter,
                                     std::function<void(Vec2)> setter, float to, float d) {
    return Create(TweenTrack::ForVec2(std::move(getter), std::move(setter), {to, 0}, TweenTrack::kAxisX), d,
                  link);
}

TweenHandle TweenManager::AnchorPosY(Object* link, std::function<Vec2()> getter,
                                     std::function<void(Vec2)> setter, float to, float d) {
    return Create(TweenTrack::ForVec2(std::move(getter), std::move(setter), {0, to}, TweenTrack::kAxisY), d,
                  link);
}

// Uses an empty track and zero duration, so the delay is the whole lifetime. Once elapsed time
// reaches the delay, Advance sees the tween as finished in that same step and Finish fires the
// callback. A negative delay becomes 0.
TweenHandle TweenManager::DelayedCall(Object* link, float delay, Callback callback) {
    TweenHandle h = Create(TweenTrack{}, 0, link);
    Record& r = _records[h._index];
    r.delay = std::max(0.0f, delay);
    r.onComplete = std::move(callback);
    return h;
}

TweenHandle TweenManager::Sequence(Object* link) {
    TweenHandle h = Create(TweenTrack{}, 0, link);
    Record& r = _records[h._index];
    r.isSequence = true;
    // With a linear ease, timeline position matches elapsed time; the default ease would warp the
    // timing of the children.
    r.ease = Ease::Linear;
    return h;
}

bool TweenManager::Editable(const Record& s) const {
    if (!s.started && s.parent == kNone) return true;
    Log::Error("tween: build a sequence completely before it starts or is nested");
    return false;
}

void TweenManager::AddCallback(uint32_t sequence, double at, Callback callback) {
    Record& s = _records[sequence];
    // An empty callback must be refused because GotoPosition tells callback items from child
    // tweens by whether the callback is set.
    if (!callback || !Editable(s)) return;
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    s.items.push_back(std::move(item));
    // A callback placed beyond the current end lengthens the timeline, so playback reaches it.
    s.duration = std::max(s.duration, at);
}

// Ties a fresh tween to the sequence's timeline. From then on the child's own clock is unused:
// GotoPosition derives its time from the sequence position.
bool TweenManager::Nest(uint32_t sequence, const TweenHandle& child, double start) {
    Record& s = _records[sequence];
    if (!Editable(s)) return false;
    Record* c = Find(child);
    if (!c) {
        Log::Warning("tween: ignored a stale tween added to a sequence");
        return false;
    }
    if (c == &s || c->parent != kNone || c->started) {
        Log::Error("tween: a tween added to a sequence must be fresh and in no other sequence");
        return false;
    }
    for (uint32_t p = s.parent; p != kNone; p = _records[p].parent)
        if (p == child._index) {
            Log::Error("tween: a sequence cannot contain itself");
            return false;
        }
    // Span of an endless child is infinite and would make the sequence's own length infinite.
    if (c->loops < 0) {
        Log::Warning("tween: an endless loop inside a sequence plays once");
        c->loops = 1;
    }
    c->parent = sequence;
    _nested = true;  // it leaves the top-level list at the next flush
    Item item;
    item.index = child._index;
    item.generation = child._generation;
    item.start = start;
    s.items.push_back(std::move(item));
    s.lastStart = start;
    // The child's delay and loops take up timeline too. A child with delay 0.5 and duration 2
    // added at 1 needs a sequence of at least 3.5; a shorter child leaves the length as it is.
    s.duration = std::max(s.duration, start + Span(*c));
    return true;
}

// --- stepping -----------------------------------------------------------------------------

bool TweenManager::Fire(uint32_t index, Callback Record::*callback) {
    Record& r = _records[index];
    if (!r.live) return false;
    if (!(r.*callback)) return true;
    if (TargetsDead(r)) {
        MarkDead(index);
        return false;
    }
    // Saved before the call, since a kill inside the callback changes the record's generation.
    uint32_t generation = r.generation;
    // A callback may kill its own tween; the function object stays alive until the flush.
    (r.*callback)();
    return Alive(index, generation);
}

// Runs once per record, as DoRewind leaves `started` set. A restarted tween therefore replays from
// the values captured here and does not fire OnStart again.
bool TweenManager::Begin(uint32_t index) {
    Record& r = _records[index];
    if (TargetsDead(r)) {
        MarkDead(index);
        return false;
    }
    // Set before OnStart fires, so a Complete call from inside that callback does not begin the
    // tween a second time.
    r.started = true;
    r.track.Capture(r.relative);
    r.cycle = 0;
    // Below 0, so that a sequence callback placed at time 0 lies ahead of the first pass.
    r.position = -1;
    return Fire(index, &Record::onStart);
}

void TweenManager::Advance(uint32_t index, double dt) {
    Record& r = _records[index];
    r.elapsed += dt;
    if (r.elapsed < r.delay) return;
    if (!r.started && !Begin(index)) return;
    // Time beyond the delay is carried into the tween: with a delay of 0.2 and a first step of 0.3
    // it starts at 0.1, not at 0.
    double t = r.elapsed - r.delay;
    bool finished = r.loops >= 0 && t >= r.duration * r.loops;
    if (!Seek(index, t, true)) return;
    if (finished) Finish(index);
}

// Takes an absolute time, so it serves playback, completion, rewinding and children of a sequence
// alike. With `fire` false the value is written but OnUpdate stays silent.
bool TweenManager::Seek(uint32_t index, double t, bool fire) {
    Record& r = _records[index];
    if (TargetsDead(r)) {
        MarkDead(index);
        return false;
    }
    const double len = r.duration;
    const double total = r.loops < 0 ? kForever : len * r.loops;
    int64_t cycle;
    double p;
    // The exact end belongs to the last cycle at fraction 1. With length 2 and 3 loops, dividing t
    // = 6 would give a fourth cycle at fraction 0, which puts the tween back at its start. A zero
    // length is caught here as well, before the division.
    if (len <= 0 || t >= total) {
        cycle = std::max(0, r.loops - 1);
        if (r.loops < 0) cycle = len > 0 ? static_cast<int64_t>(std::floor(t / len)) : 0;
        p = 1;
    } else {
        // Usually still in the cycle of the last step; floor only when it moved on.
        cycle = r.cycle;
        double start = static_cast<double>(cycle) * len;
        if (t < start || t >= start + len) {
            cycle = static_cast<int64_t>(std::floor(std::max(0.0, t) / len));
            start = static_cast<double>(cycle) * len;
        }
        // Length 2 and t = 4.5 give cycle 2, which starts at 4, and a fraction of 0.25.
        p = (t - start) / len;
    }
    if (!r.isSequence) r.cycle = cycle;  // a sequence's cycle is what SeekSequence last applied
    // Mirrored before easing, so an odd cycle retraces the same curve backwards: 0.25 becomes
    // 0.75. A yoyo with 2 loops ends on cycle 1 at fraction 0, back at its start value.
    if (r.loopType == LoopType::Yoyo && (cycle & 1)) p = 1 - p;
    float eased = EaseValue(r.ease, static_cast<float>(p));
    if (r.isSequence) {
        // Eases such as OutBack overshoot 1, but a timeline has nothing outside 0..len, so the
        // position is clamped. A plain track gets the overshoot unchanged.
        double position = std::clamp(static_cast<double>(eased) * len, 0.0, len);
        if (!SeekSequence(index, cycle, position, fire)) return false;
    } else {
        r.track.Apply(eased);
    }
    return !fire || Fire(index, &Record::onUpdate);
}

namespace {
bool Reversed(LoopType type, int64_t cycle) {
    return type == LoopType::Yoyo && (cycle & 1);
}
}  // namespace

// Moves the timeline to a position within a cycle, closing the old cycle first. With length 2,
// going from 1.5 in cycle 0 to 0.5 in cycle 1 of a restart loop makes three passes: to 2 with
// callbacks, to 0 silently, then to 0.5 with callbacks.
bool TweenManager::SeekSequence(uint32_t index, int64_t cycle, double position, bool fire) {
    Record& s = _records[index];
    if (cycle != s.cycle) {
        // Leave the current cycle at its boundary, then enter the new one at the matching side;
        // a restart loop rewinds every child on the way.
        const double len = s.duration;
        auto startOf = [&](int64_t c) { return Reversed(s.loopType, c) ? len : 0.0; };
        auto endOf = [&](int64_t c) { return Reversed(s.loopType, c) ? 0.0 : len; };
        bool up = cycle > s.cycle;
        // Only forward playback fires here, so callbacks and child completions left in the old
        // cycle still happen; going back to an earlier cycle is silent.
        if (!GotoPosition(index, up ? endOf(s.cycle) : startOf(s.cycle), fire && up)) return false;
        s.cycle = cycle;
        // For a yoyo both sides of the boundary are the same position, so this pass finds the
        // children already in place.
        if (!GotoPosition(index, up ? startOf(cycle) : endOf(cycle), false)) return false;
        if (up && !Reversed(s.loopType, cycle)) s.position = -1;  // callbacks at 0 fire again
    }
    return GotoPosition(index, position, fire);
}

// Makes one pass over the items, from the last applied position to the new one. The item list
// stays fixed meanwhile, because Editable refuses additions to a started sequence and a killed one
// keeps its items until Flush.
bool TweenManager::GotoPosition(uint32_t index, double position, bool fire) {
    Record& s = _records[index];
    const uint32_t generation = s.generation;
    const uint32_t pass = ++s.pass;
    const double previous = s.position;
    const bool forward = position >= previous;
    s.position = position;
    // A callback may kill the sequence or seek it elsewhere (Complete, Rewind); either ends this pass.
    auto superseded = [&] { return !Alive(index, generation) || s.pass != pass; };
    const size_t n = s.items.size();
    for (size_t k = 0; k < n; ++k) {
        // Forward passes apply children in insertion order, backward passes in reverse, so the
        // earliest child is the last to write when rewinding.
        Item& it = s.items[forward ? k : n - 1 - k];
        if (it.callback) {
            // The range excludes its lower end and includes its upper end, so a callback on a step
            // boundary fires once. Stepping 0.9, 1.0, 1.1 over a callback at 1.0 fires it on the
            // step to 1.0 and not on the next.
            if (!fire || !forward || !(previous < it.start && it.start <= position)) continue;
            if (TargetsDead(s)) {
                MarkDead(index);
                return false;
            }
            it.callback();
            if (superseded()) return false;
            continue;
        }
        // A child may have been killed on its own; its item stays and is passed over.
        if (!Alive(it.index, it.generation)) continue;
        Record& c = _records[it.index];
        const double span = Span(c);
        const double local = std::clamp(position - it.start, 0.0, span);
        // Children that are already finished or still waiting do not write again. Otherwise an
        // earlier move on a target would keep competing with a later one in the same sequence.
        if (local == it.lastLocal) continue;
        if (!c.started) {
            // Silent jumps never start a child; only playback reaching it does.
            if (!fire || position - it.start < c.delay) continue;
            // Start values are captured when playback arrives, so a child picks up from where
            // earlier children left the target.
            bool ok = Begin(it.index);
            if (superseded()) return false;
            if (!ok) continue;
        }
        const double before = it.lastLocal;
        it.lastLocal = local;
        // Item time still includes the child's delay. For a child at 1 with delay 0.5, position 2
        // gives a local time of 1 and a seek to 0.5. When playing backwards through the delay, the
        // child is held at its start.
        bool ok = Seek(it.index, std::max(0.0, local - c.delay), fire);
        if (superseded()) return false;
        // Fires on the pass that crosses the child's end. It uses Fire and not Finish, so the
        // child is neither marked complete nor killed and can play again when the sequence loops.
        if (ok && fire && forward && local >= span && before < span) {
            Fire(it.index, &Record::onComplete);
            if (superseded()) return false;
        }
    }
    return true;
}

void TweenManager::Finish(uint32_t index) {
    Record& r = _records[index];
    if (r.complete) return;  // a callback of this step completed it already
    // Set before the callback, so that a Complete call from inside it returns early instead of
    // recursing. A rewind from inside it clears the flag, which the test below relies on to keep
    // the tween alive.
    r.complete = true;
    if (!Fire(index, &Record::onComplete)) return;
    // OnComplete may have restarted it.
    if (r.complete && r.autoKill) MarkDead(index);
}

void TweenManager::DoComplete(uint32_t index) {
    Record& r = _records[index];
    if (!r.live || r.complete) return;
    if (r.parent != kNone) {
        Log::Warning("tween: a tween inside a sequence is completed by its sequence");
        return;
    }
    // A tween still in its delay has no start values yet, so completing it begins it first, which
    // also fires OnStart.
    if (!r.started && !Begin(index)) return;
    const uint32_t generation = r.generation;
    const int loops = r.loops;
    if (loops < 0) {
        // An endless tween completes at the end of its current cycle.
        double t = std::max(0.0, r.elapsed - r.delay);
        // Gives the endless tween a finite loop count for the duration of the seek. At 4.5 seconds
        // with duration 2 this is 3 loops, so it ends at 6.
        r.loops = r.duration > 0 ? static_cast<int>(std::floor(t / r.duration)) + 1 : 1;
    }
    const double end = r.duration * r.loops;
    r.elapsed = r.delay + end;
    bool ok = Seek(index, end, true);
    if (!Alive(index, generation)) return;
    // The endless setting is put back, so a tween kept alive after completion loops forever again
    // when restarted.
    r.loops = loops;
    if (ok) Finish(index);
}

void TweenManager::DoRewind(uint32_t index) {
    Record& r = _records[index];
    if (r.parent != kNone) {
        Log::Warning("tween: a tween inside a sequence is rewound by its sequence");
        return;
    }
    // A tween that has not started has written nothing, so only its clock needs resetting.
    if (r.started) {
        if (r.isSequence) {
            // Moves the children back silently, in reverse order.
            if (!SeekSequence(index, 0, 0, false)) return;
            // Lets a callback at time 0 fire again on replay.
            r.position = -1;
        } else if (!Seek(index, 0, false)) {
            return;
        }
    }
    r.elapsed = 0;
    r.complete = false;
    r.playing = false;
}

void TweenManager::DoKill(uint32_t index, bool complete) {
    Record& r = _records[index];
    if (!r.live) return;
    const uint32_t generation = r.generation;
    // A nested tween cannot be completed alone, so for it `complete` is ignored and it is simply
    // killed.
    if (complete && r.parent == kNone) DoComplete(index);
    // Completing usually kills the tween already; the generation check avoids a second kill.
    if (Alive(index, generation)) MarkDead(index);
}

// Ends a record logically but leaves its contents in place, because callers further up the stack
// may still hold a reference to it or be running its callback. Killing a sequence kills its living
// children too.
void TweenManager::MarkDead(uint32_t index) {
    Record& r = _records[index];
    if (!r.live) return;
    r.live = false;
    if (++r.generation == 0) r.generation = 1;
    --_live;
    _dead.push_back(index);
    for (const Item& it : r.items)
        if (!it.callback && Alive(it.index, it.generation)) MarkDead(it.index);
}

// Runs once the step loop is over, when no index of _active is being walked. Tweens killed between
// steps also wait here until the end of the next Step.
void TweenManager::Flush() {
    if (_dead.empty() && _pending.empty() && !_nested) return;
    _nested = false;
    for (uint32_t i : _dead) {
        Record& r = _records[i];
        r.track.Reset();
        r.onStart = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        // Clearing keeps the capacity, which Create hands on to the next user of the slot.
        r.items.clear();
        r.link.reset();
        _free.push_back(i);
    }
    _dead.clear();
    auto gone = [this](uint32_t i) {
        const Record& r = _records[i];
        return !r.live || r.parent != kNone;
    };
    // Must happen in the same flush that frees the slots. If a freed index stayed listed, reusing
    // the slot would list it twice and the new tween would advance twice per step.
    _active.erase(std::remove_if(_active.begin(), _active.end(), gone), _active.end());
    for (uint32_t i : _pending)
        if (!gone(i)) _active.push_back(i);
    _pending.clear();
}

void TweenManager::Step() {
    // A callback that calls Step again would advance tweens twice in one frame, so the inner call
    // does nothing.
    if (_stepping) return;
    _stepping = true;
    const double scaled = _time.deltaTime;
    const double unscaled = _time.unscaledDeltaTime;
    for (size_t k = 0, n = _active.size(); k < n; ++k) {
        const uint32_t i = _active[k];
        Record& r = _records[i];
        // Tweens killed or nested since the last flush are still listed and have to be skipped.
        if (!r.live || r.parent != kNone || !r.playing || r.complete) continue;
        // Seek checks started tweens; this catches those still in their delay.
        if (!r.started && TargetsDead(r)) {
            MarkDead(i);
            continue;
        }
        Advance(i, r.unscaled ? unscaled : scaled);
    }
    _stepping = false;
    Flush();
}

int TweenManager::KillAll(const Object& target, bool complete) {
    int killed = 0;
    auto matches = [&](const Record& r) {
        return r.live && r.parent == kNone &&
               (static_cast<const Object*>(r.link.get()) == &target ||
                static_cast<const Object*>(r.track.target()) == &target);
    };
    // Index loops: completing may create tweens and grow the lists.
    for (auto* list : {&_active, &_pending})
        for (size_t k = 0; k < list->size(); ++k) {
            uint32_t i = (*list)[k];
            if (!matches(_records[i])) continue;
            DoKill(i, complete);
            ++killed;
        }
    return killed;
}

// Nested tweens go down with their sequence through MarkDead and are not counted separately.
int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&_active, &_pending})
        for (size_t k = 0; k < list->size(); ++k) {
            uint32_t i = (*list)[k];
            const Record& r = _records[i];
            if (!r.live || r.parent != kNone) continue;
            DoKill(i, complete);
            ++killed;
        }
    return killed;
}

}  // namespace zb
