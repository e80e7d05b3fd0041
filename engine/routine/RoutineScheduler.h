#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace zb {

class Component;
class GameObject;
struct Time;

/// Runs routines once per frame (after Update). Each routine belongs to a component and stops
/// when that component's object is destroyed or deactivated, or when stopped by handle or owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs it to its first suspension before returning.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    /// Resumes every routine whose wait is over. Called by the frame loop.
    void Step();
    /// Ends every routine (world shutdown).
    void Clear();

    size_t runningCount() const;

    // Used by the awaiters.
    void SetWait(RoutineHandle entry, RoutineWait wait, std::coroutine_handle<> leaf);
    void SetLeaf(RoutineHandle entry, std::coroutine_handle<> leaf);
    void MarkFailed(RoutineHandle entry);
    const Time& time() const { return _time; }

private:
    struct Entry {
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        Ref<Component> owner;
        Ref<GameObject> ownerObject;
        uint32_t epoch = 0;
        RoutineWait wait;
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool failed = false;
        int64_t startedFrame = 0;
    };
    Entry* Find(RoutineHandle h);
    const Entry* Find(RoutineHandle h) const;
    bool OwnerGone(const Entry& e) const;
    bool WaitOver(Entry& e) const;
    void Resume(uint32_t index);
    void Release(uint32_t index);

    const Time& _time;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
    size_t _running = 0;
};

}  // namespace zb
