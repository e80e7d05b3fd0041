#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace zb {

class Component;

/// Static scheduler of parameterless tasks: after a delay, when a condition turns true, or
/// repeatedly under a key that can be stopped. Routines run on the calling component (the last
/// caller becomes the host of later repetitions) and end with it.
class Timer {
public:
    using Task = std::function<void()>;

    /// Runs `task` once after `delay` seconds, real time when `IsUnscaleTime`, else scaled.
    static void Schedule(Component& behaviour, float delay, Task task, bool IsUnscaleTime = false);
    /// Runs `task` once, on the first frame in which `waitUntil` returns true (tested once per
    /// frame, starting with the calling frame).
    static void Schedile_Untils(Component& behaviour, std::function<bool()> waitUntil, Task task);
    /// Starts a keyed task after `delay` scaled seconds, repeating when `isLool`. Replaces (and
    /// stops) the task registered under `key` and forgets a pending stop of `key`.
    static void StartSchedule(Component& behaviour, float delay, Task task, const std::string& key,
                              bool isLool);
    /// Stops and unregisters `key` and records it in StopKeys; an unknown key does nothing.
    static void StopSchedule(Component& behaviour, const std::string& key);

    static bool IsRegistered(const std::string& key) { return _canStopTaskDic.count(key) > 0; }
    static const std::vector<std::string>& StopKeys() { return _stopKeys; }
    static Component* host() { return _hostObject.get(); }
    /// Forgets every key and the host (between tests; the routines end with their world).
    static void Reset();

private:
    static Routine OneShot(float delay, bool unscaled, Task task);
    static Routine WhenTrue(std::function<bool()> waitUntil, Task task);
    static Routine Cycle(float delay, Task task, std::string key, uint64_t id);
    static bool IsCurrent(const std::string& key, uint64_t id);
    static void ForgetStop(const std::string& key);

    struct KeyedTask {
        RoutineHandle routine;
        uint64_t id = 0;  // which StartSchedule registered it; a replaced or stopped task ends
    };
    static inline Ref<Component> _hostObject;
    static inline std::map<std::string, KeyedTask> _canStopTaskDic;
    static inline std::vector<std::string> _stopKeys;
    static inline uint64_t _nextId = 1;
};

}  // namespace zb
