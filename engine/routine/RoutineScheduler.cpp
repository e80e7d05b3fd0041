/*
 * Runs coroutine routines on behalf of components, with one table entry per started routine. An
 * entry keeps the outermost coroutine, whose destruction ends the whole chain, and the innermost
 * suspended one, which is what gets resumed. Start runs a routine to its first suspension; the
 * awaiters write the wait and the leaf into the entry, and the per-frame Step checks owner and
 * wait before resuming. Slots of ended routines are reused, and a generation number makes old
 * handles miss.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace zb {

// If A awaits B and B ends, A becomes the leaf again and continues within the same Resume call.
// The outermost routine has no continuation, so the no-op handle returns control to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: hand control back to the routine that awaited it.
        if (p.scheduler) p.scheduler->SetLeaf(p.entry, p.continuation);
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends only itself.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw an unknown exception");
    }
    // With the continuation cleared, the final awaiter does not resume the parent as if the child
    // had succeeded. Control falls back to Resume, which sees the mark and releases the whole
    // chain, awaiting parents included.
    if (scheduler) scheduler->MarkFailed(entry);
    continuation = {};
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _h.promise();
    promise_type& p = parent.promise();
    // The child shares its parent's entry, so its own waits land in the same slot.
    child.scheduler = p.scheduler;
    child.entry = p.entry;
    child.continuation = parent;
    if (p.scheduler) p.scheduler->SetLeaf(p.entry, _h);
    return _h;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    if (!p.scheduler) return;
    const Time& t = p.scheduler->time();
    if (wait.kind == RoutineWait::Kind::Scaled) wait.until = t.time + seconds;
    if (wait.kind == RoutineWait::Kind::Realtime) wait.until = t.unscaledTime + seconds;
    p.scheduler->SetWait(p.entry, std::move(wait), h);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) {
    if (h.index >= _entries.size()) return nullptr;
    Entry& e = _entries[h.index];
    return (e.live && e.generation == h.generation) ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Find(h);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid() || owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) return {};
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.push_back({});
    }
    Entry& e = _entries[index];
    e.top = routine.release();
    e.leaf = e.top;
    e.owner = Ref<Component>(&owner);
    e.ownerObject = Ref<GameObject>(&owner.gameObject());
    e.epoch = owner.gameObject().deactivationEpoch();
    e.wait = {};
    e.live = true;
    e.running = false;
    e.stopRequested = false;
    e.failed = false;
    e.startedFrame = _time.frameCount;
    ++_running;
    RoutineHandle h{index, e.generation};
    auto& p = e.top.promise();
    p.scheduler = this;
    p.entry = h;
    // This may start further routines and reallocate _entries, or finish and free this one, so e
    // and p must not be used afterwards.
    Resume(index);
    return Find(h) ? h : RoutineHandle{index, h.generation};
}

void RoutineScheduler::Resume(uint32_t index) {
    _entries[index].running = true;
    std::coroutine_handle<> leaf = _entries[index].leaf;
    leaf.resume();
    // The vector may have grown while the routine ran; look the entry up again.
    Entry& e = _entries[index];
    e.running = false;
    if (e.top.done() || e.failed || e.stopRequested) Release(index);
}

void RoutineScheduler::Release(uint32_t index) {
    Entry& e = _entries[index];
    if (!e.live) return;
    Routine::Handle top = e.top;
    // The entry is retired before the frame is destroyed: destructors of the routine's locals may
    // call back in here, and the old handle must then find nothing.
    e.live = false;
    e.top = {};
    e.leaf = {};
    e.wait = {};
    ++e.generation;
    if (e.generation == 0) e.generation = 1;
    --_running;
    _free.push_back(index);
    if (top) top.destroy();  // destroys nested routine frames it holds too
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Entry* e = Find(h);
    if (!e) return;
    // Destroying a coroutine that is executing is undefined, so Resume carries out the request
    // once the routine suspends.
    if (e->running)
        e->stopRequested = true;
    else
        Release(h.index);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.live && e.owner.get() == &owner) Stop({i, e.generation});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return Find(h) != nullptr;
}

size_t RoutineScheduler::runningCount() const {
    return _running;
}

void RoutineScheduler::SetWait(RoutineHandle h, RoutineWait wait, std::coroutine_handle<> leaf) {
    if (Entry* e = Find(h)) {
        e->wait = std::move(wait);
        e->leaf = leaf;
    }
}

void RoutineScheduler::SetLeaf(RoutineHandle h, std::coroutine_handle<> leaf) {
    if (Entry* e = Find(h)) e->leaf = leaf;
}

void RoutineScheduler::MarkFailed(RoutineHandle h) {
    if (Entry* e = Find(h)) e->failed = true;
}

bool RoutineScheduler::OwnerGone(const Entry& e) const {
    GameObject* go = e.ownerObject.get();
    // An object switched off and on again between steps is active, but its epoch is now 4 rather
    // than the recorded 3, so the routine still ends. Disabling just the component does not end
    // it.
    return !e.owner || !go || !go->activeInHierarchy() || go->deactivationEpoch() != e.epoch;
}

bool RoutineScheduler::WaitOver(Entry& e) const {
    switch (e.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Scaled:
            // Allows for rounding in summed frame times: ten steps of 0.1 can give
            // 0.9999999999999999, which still ends a one-second wait.
            return _time.time >= e.wait.until - 1e-9;
        case RoutineWait::Kind::Realtime:
            return _time.unscaledTime >= e.wait.until - 1e-9;
        case RoutineWait::Kind::Until:
            return !e.wait.predicate || e.wait.predicate();
    }
    return true;
}

void RoutineScheduler::Step() {
    // Routines started during this step first run their next wait check on the next frame.
    size_t n = _entries.size();
    for (uint32_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (!e.live || e.running) continue;
        if (OwnerGone(e)) {
            Release(i);
            continue;
        }
        // Needed besides the fixed n, because a routine started during this step can reuse a freed
        // slot below n.
        if (e.startedFrame == _time.frameCount) continue;
        if (!WaitOver(e)) continue;
        Resume(i);
    }
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].live && !_entries[i].running) Release(i);
}

}  // namespace zb
