/*
 * Forwards each operation on a tween handle to the record that the TweenManager holds for it. The
 * record is looked up anew on every call, and when there is none, queries return false or 0 and
 * the other calls do nothing. Setters and sequence builders return the handle itself, so calls can
 * be chained either way. Calls that go through Unnested or SequenceOf in place of Find also do
 * nothing when those return null.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace zb {

// A record whose targets are dead counts as inactive even while the manager still finds it.
bool TweenHandle::IsActive() const {
    TweenManager* m = manager();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    return r && !m->TargetsDead(*r);
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = manager();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    return r && !m->TargetsDead(*r) && r->playing && !r->complete;
}

// Unlike IsActive and IsPlaying, this does not look at the targets, so a finished tween stays
// complete after its target dies, for as long as its record is found.
bool TweenHandle::IsComplete() const {
    TweenManager* m = manager();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    return r && r->complete;
}

// Without the flag this is the length of one cycle. With it, endless loops give -1, so callers
// must test for that before doing arithmetic on the result.
float TweenHandle::Duration(bool includeLoopsAndDelay) const {
    TweenManager* m = manager();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    if (!r) return 0;
    if (!includeLoopsAndDelay) return static_cast<float>(r->duration);
    if (r->loops < 0) return -1;
    return static_cast<float>(m->Span(*r));
}

// DoKill receives only the index, so Find must first confirm that this handle still resolves to a
// record.
void TweenHandle::Kill(bool complete) const {
    if (TweenManager* m = manager(); m && m->Find(*this)) m->DoKill(_index, complete);
}

void TweenHandle::Pause() const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Unnested(*this, "Pause") : nullptr) r->playing = false;
}

void TweenHandle::Play() const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Unnested(*this, "Play") : nullptr) r->playing = true;
}

void TweenHandle::Complete() const {
    if (TweenManager* m = manager(); m && m->Find(*this)) m->DoComplete(_index);
}

void TweenHandle::Rewind() const {
    if (TweenManager* m = manager(); m && m->Find(*this)) m->DoRewind(_index);
}

void TweenHandle::Restart() const {
    TweenManager* m = manager();
    if (!m || !m->Find(*this)) return;
    m->DoRewind(_index);
    // The record is looked up again because the earlier pointer should not be relied on across
    // DoRewind. Only a tween without a parent is set playing; a nested one is rewound and its flag
    // left alone.
    if (TweenManager::Record* r = m->Find(*this); r && r->parent == TweenManager::kNone) r->playing = true;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Unnested(*this, "SetDelay") : nullptr)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Unnested(*this, "SetLoops") : nullptr) {
        // Any negative count becomes -1, the endless marker that Duration tests for, and 0 becomes
        // 1, so at least one cycle is played.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetLink(Object& link) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) {
        r->link = Ref<Object>(&link);
        r->linked = true;
    }
    return *this;
}

// Setting a callback again replaces the previous one. If the record is gone, the callback passed
// in is destroyed without being called.
TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
    TweenManager* m = manager();
    if (TweenManager::Record* r = m ? m->Find(*this) : nullptr) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::Append(TweenHandle tween) const {
    TweenManager* m = manager();
    // The new tween starts at the sequence's current duration, which is its end so far.
    if (TweenManager::Record* s = (m ? m->SequenceOf(*this) : nullptr)) m->Nest(_index, tween, s->duration);
    return *this;
}

TweenHandle TweenHandle::Join(TweenHandle tween) const {
    TweenManager* m = manager();
    // Uses lastStart in place of the duration, so the tween runs alongside an earlier one, not
    // after it.
    if (TweenManager::Record* s = (m ? m->SequenceOf(*this) : nullptr)) m->Nest(_index, tween, s->lastStart);
    return *this;
}

TweenHandle TweenHandle::Insert(float atTime, TweenHandle tween) const {
    TweenManager* m = manager();
    // The time counts from the start of the sequence, and a negative one is raised to 0.
    if ((m ? m->SequenceOf(*this) : nullptr)) m->Nest(_index, tween, std::max(0.0f, atTime));
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    TweenManager* m = manager();
    TweenManager::Record* s = (m ? m->SequenceOf(*this) : nullptr);
    // Only the duration grows. lastStart stays, so a Join after an interval still lines up with
    // the earlier tween and not with the gap.
    if (s && m->Editable(*s)) s->duration += std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::PrependInterval(float seconds) const {
    TweenManager* m = manager();
    TweenManager::Record* s = (m ? m->SequenceOf(*this) : nullptr);
    if (!s || !m->Editable(*s)) return *this;
    double d = std::max(0.0f, seconds);
    // Everything already placed moves later by the same amount, including lastStart, so a
    // following Join still matches the tween it would have matched before. With items at 0 and 1,
    // lastStart 1 and duration 3, an interval of 0.5 gives 0.5 and 1.5, 1.5 and 3.5.
    for (auto& it : s->items) it.start += d;
    s->duration += d;
    s->lastStart += d;
    return *this;
}

TweenHandle TweenHandle::AppendCallback(TweenCallback callback) const {
    TweenManager* m = manager();
    TweenManager::Record* s = (m ? m->SequenceOf(*this) : nullptr);
    // Placed at the current end, so tweens appended earlier come before it in the sequence's time.
    if (s) m->AddCallback(_index, s->duration, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float atTime, TweenCallback callback) const {
    TweenManager* m = manager();
    if ((m ? m->SequenceOf(*this) : nullptr))
        m->AddCallback(_index, std::max(0.0f, atTime), std::move(callback));
    return *this;
}

}  // namespace zb
