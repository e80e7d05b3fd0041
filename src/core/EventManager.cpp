/*
 * Keeps one ordered handler list per event in a map created on first need, and runs a list
 * synchronously on Raise(). Unsubscribing only marks entries; Compact() is what erases them, along
 * with those whose owner is gone. The raising counter holds erasure back while a list is being
 * walked, and needsCompact carries the work over to the end of the raise.
 */
#include "src/core/EventManager.h"

#include <algorithm>

namespace zb {

std::map<EventName, EventManager::List>* EventManager::eventDictionary = nullptr;

namespace {
// Lives outside the map, so Reset() leaves it set.
std::function<void(EventName)> g_observer;
}

const char* ToString(EventName name) {
    static const char* const names[kEventNameCount] = {
        "LevelLoaded",        "LevelStart",    "LevelComplete",      "LevelFail",        "Reset",
        "EnemyDeath",         "DestroyBox",    "StartMiniGame",      "PurchaseComplete", "UpdateWeaponSkin",
        "UpdateBodyFormSkin", "UpdateHatSkin", "UpdateMaterialSkin", "UpdateCurrency",   "BuyNewSkin"};
    int i = static_cast<int>(name);
    return (i >= 0 && i < kEventNameCount) ? names[i] : "Unknown";
}

void EventManager::Init() {
    if (!eventDictionary) eventDictionary = new std::map<EventName, List>();
}

void EventManager::Compact(List& list) {
    // With 20 entries left the next sweep comes at 40; with 10 it comes at the minimum, 32.
    std::erase_if(list.entries, [](const auto& e) { return e->removed || !e->action.OwnerAlive(); });
    // Doubling keeps the sweeps amortised O(1) per subscribe and the list within twice its live size.
    list.sweepAt = std::max(kFirstSweep, 2 * list.entries.size());
}

void EventManager::Subscribe(EventName name, EventAction action) {
    if (!eventDictionary) Init();
    List& list = (*eventDictionary)[name];
    // Sweeping during a raise would shift the indices Raise() is walking, so the list just grows
    // until a later subscribe.
    if (list.raising == 0 && list.entries.size() >= list.sweepAt) Compact(list);
    list.entries.push_back(std::make_unique<Entry>(Entry{std::move(action), false}));
}

void EventManager::Unsubscribe(EventName name, const EventAction& action) {
    if (!eventDictionary) return;
    auto it = eventDictionary->find(name);
    if (it == eventDictionary->end()) return;
    List& list = it->second;
    for (auto& e : list.entries)
        if (!e->removed && e->action.SameAs(action)) e->removed = true;
    if (list.raising > 0)
        list.needsCompact = true;  // erase after the raise so its indices stay valid
    else
        Compact(list);
}

void EventManager::Raise(EventName name) {
    if (g_observer) g_observer(name);
    if (!eventDictionary) return;
    auto it = eventDictionary->find(name);
    if (it == eventDictionary->end()) return;
    List& list = it->second;
    // Only handlers that were subscribed when the raise began run now.
    size_t count = list.entries.size();
    ++list.raising;
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh each round, because a handler may subscribe and make the vector
        // reallocate; the Entry itself does not move.
        Entry* e = list.entries[i].get();
        // A handler unsubscribed by an earlier one in this same raise no longer runs.
        if (e->removed) continue;
        if (!e->action.OwnerAlive()) {
            list.needsCompact = true;
            continue;
        }
        e->action.call();
    }
    // A handler may raise the same event again. The inner raise only brings the counter from 2 to
    // 1, so the outermost one does the erasing.
    if (--list.raising == 0 && list.needsCompact) {
        list.needsCompact = false;
        Compact(list);
    }
}

void EventManager::SetRaiseObserver(std::function<void(EventName)> observer) {
    g_observer = std::move(observer);
}

bool EventManager::HasList(EventName name) {
    return eventDictionary && eventDictionary->count(name) > 0;
}

size_t EventManager::ListenerCount(EventName name) {
    if (!HasList(name)) return 0;
    const auto& e = eventDictionary->at(name).entries;
    return static_cast<size_t>(std::count_if(
        e.begin(), e.end(), [](const auto& x) { return !x->removed && x->action.OwnerAlive(); }));
}

size_t EventManager::HeldCount(EventName name) {
    return HasList(name) ? eventDictionary->at(name).entries.size() : 0;
}

void EventManager::Reset() {
    delete eventDictionary;
    eventDictionary = nullptr;
}

}  // namespace zb
