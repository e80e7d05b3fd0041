#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zb {

/// A list of callbacks a widget invokes (a click, a value change). Listeners run in the order
/// they were added; a listener may add or remove listeners while the event runs (changes apply
/// from the next Invoke).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = _next++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        _listeners.erase(
            std::remove_if(_listeners.begin(), _listeners.end(), [id](auto& p) { return p.first == id; }),
            _listeners.end());
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _next = 1;
};

}  // namespace zb
