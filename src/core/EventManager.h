#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "src/core/EventName.h"

namespace zb {

/// A bus handler: an owner and a method. Two actions are equal when owner and method are equal,
/// so a freshly made action for the same pair unsubscribes an earlier one. An owner that is a
/// scene object is tracked: once destroyed, its handlers are skipped.
struct EventAction {
    const void* owner = nullptr;
    std::optional<ObjectHandle> trackedOwner;
    std::array<unsigned char, 16> method{};
    std::function<void()> call;

    template <class T>
    static EventAction Of(T* owner, void (T::*m)()) {
        EventAction a;
        a.owner = owner;
        if constexpr (std::is_base_of_v<Object, T>)
            a.trackedOwner = static_cast<const Object*>(owner)->handle();
        static_assert(sizeof(m) <= sizeof(a.method));
        std::memcpy(a.method.data(), &m, sizeof(m));
        a.call = [owner, m] { (owner->*m)(); };
        return a;
    }
    /// A handler identified by owner and a caller-chosen key (for lambdas).
    static EventAction Keyed(const Object* owner, int key, std::function<void()> fn) {
        EventAction a;
        a.owner = owner;
        if (owner) a.trackedOwner = owner->handle();
        std::memcpy(a.method.data(), &key, sizeof(key));
        a.method[15] = 0xA5;  // keyed handlers never equal a member-pointer handler
        a.call = std::move(fn);
        return a;
    }
    bool SameAs(const EventAction& o) const { return owner == o.owner && method == o.method; }
    bool OwnerAlive() const { return !trackedOwner || Object::Resolve(*trackedOwner) != nullptr; }
};

/// The static event bus. Handlers run synchronously in subscription order; a handler subscribed
/// during a raise first runs on the next raise; destroyed owners are skipped and their entries
/// dropped (after a raise, and by a sweep as a list grows), since level content never unsubscribes.
class EventManager {
public:
    static void Init();
    static void Subscribe(EventName name, EventAction action);
    template <class T>
    static void Subscribe(EventName name, T* owner, void (T::*method)()) {
        Subscribe(name, EventAction::Of(owner, method));
    }
    static void Unsubscribe(EventName name, const EventAction& action);
    template <class T>
    static void Unsubscribe(EventName name, T* owner, void (T::*method)()) {
        Unsubscribe(name, EventAction::Of(owner, method));
    }
    static void Raise(EventName name);

    /// Observer for traces: called once per Raise, before the handlers.
    static void SetRaiseObserver(std::function<void(EventName)> observer);

    // Test and debug helpers.
    static bool HasList(EventName name);
    /// Handlers that would run: not unsubscribed, owner alive.
    static size_t ListenerCount(EventName name);
    /// Entries the list still holds, dead ones not yet dropped included.
    static size_t HeldCount(EventName name);
    /// Drops the map (between tests and on a full game reload).
    static void Reset();

private:
    struct Entry {
        EventAction action;
        bool removed = false;
    };
    struct List {
        std::vector<std::unique_ptr<Entry>> entries;  // stable addresses while handlers run
        int raising = 0;
        bool needsCompact = false;
        size_t sweepAt = kFirstSweep;  // a subscribe at this size drops dead entries first
    };
    static constexpr size_t kFirstSweep = 32;
    static void Compact(List& list);
    static std::map<EventName, List>* eventDictionary;
};

}  // namespace zb
