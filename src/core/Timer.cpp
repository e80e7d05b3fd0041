/*
 * Runs tasks as routines on the calling component, either as plain one-shots or registered under a
 * key. StartSchedule gives each registration a fresh id, and a repeating task checks it before and
 * after the task runs, so a stopped or replaced cycle ends itself even if its routine was not
 * stopped. A keyed one-shot makes no such check, and its key stays registered after it has run.
 * The host and the key table are static, shared by all callers.
 */
#include "src/core/Timer.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zb {

Routine Timer::OneShot(float delay, bool unscaled, Task task) {
    if (unscaled)
        co_await WaitRealtime(delay);
    else
        co_await Wait(delay);
    task();
}

Routine Timer::WhenTrue(std::function<bool()> waitUntil, Task task) {
    if (!waitUntil()) co_await WaitUntil(waitUntil);
    task();
}

// The key is taken by value because the routine can outlive the caller's string.
Routine Timer::Cycle(float delay, Task task, std::string key, uint64_t id) {
    co_await Wait(delay);
    // Read after the wait, since the host may have changed or been destroyed meanwhile.
    Component* host = _hostObject.get();
    if (!host || !IsCurrent(key, id)) co_return;
    task();
    // The task may have stopped or replaced its own key.
    if (!IsCurrent(key, id)) co_return;
    // The next cycle runs on whoever hosts the timer now; an inactive host ends the repetition
    // but leaves the key registered.
    RoutineHandle next{};
    if (host->gameObject().activeInHierarchy()) next = host->StartRoutine(Cycle(delay, task, key, id));
    _canStopTaskDic[key].routine = next;
}

void Timer::Schedule(Component& behaviour, float delay, Task task, bool IsUnscaleTime) {
    _hostObject = &behaviour;
    behaviour.StartRoutine(OneShot(delay, IsUnscaleTime, std::move(task)));
}

void Timer::Schedile_Untils(Component& behaviour, std::function<bool()> waitUntil, Task task) {
    _hostObject = &behaviour;
    behaviour.StartRoutine(WhenTrue(std::move(waitUntil), std::move(task)));
}

void Timer::StartSchedule(Component& behaviour, float delay, Task task, const std::string& key, bool isLool) {
    _hostObject = &behaviour;
    // A replaced task must not keep running beside its replacement.
    if (auto it = _canStopTaskDic.find(key); it != _canStopTaskDic.end())
        behaviour.StopRoutine(it->second.routine);
    // The id tells apart registrations that reuse a key: if 1 is replaced by 2, a waking cycle 1
    // finds 2 and ends.
    uint64_t id = _nextId++;
    Routine routine =
        isLool ? Cycle(delay, std::move(task), key, id) : OneShot(delay, false, std::move(task));
    ForgetStop(key);
    _canStopTaskDic[key] = {behaviour.StartRoutine(std::move(routine)), id};
}

void Timer::StopSchedule(Component& behaviour, const std::string& key) {
    auto it = _canStopTaskDic.find(key);
    if (it == _canStopTaskDic.end()) return;
    behaviour.StopRoutine(it->second.routine);
    _canStopTaskDic.erase(it);
    // Removing the key first keeps it listed once, however often it is stopped.
    ForgetStop(key);
    _stopKeys.push_back(key);
}

bool Timer::IsCurrent(const std::string& key, uint64_t id) {
    auto it = _canStopTaskDic.find(key);
    return it != _canStopTaskDic.end() && it->second.id == id;
}

void Timer::ForgetStop(const std::string& key) {
    _stopKeys.erase(std::remove(_stopKeys.begin(), _stopKeys.end(), key), _stopKeys.end());
}

// _nextId keeps counting, so a cycle left from before cannot match a key registered later.
void Timer::Reset() {
    _hostObject.reset();
    _canStopTaskDic.clear();
    _stopKeys.clear();
}

}  // namespace zb
