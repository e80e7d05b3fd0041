/*
 * Passes a log line first to the observers, then to the sink if one is set, or else to stderr when
 * its level reaches the minimum. The mutex covers the observer list and its id counter. Failed
 * assertions take a separate path through their own handler.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zb {
namespace {
LogLevel g_min = LogLevel::Info;
Log::Sink g_sink;
AssertHandler g_assert;
// Lines come from worker threads too (asset parsing, the save writer).
std::mutex g_observersMutex;
std::vector<std::pair<int, Log::Sink>> g_observers;
int g_nextObserver = 1;
// Set while this thread is calling observers, so a line written from inside one skips them instead
// of recursing without end. Being per thread, it does not hide lines that other threads write
// meanwhile.
thread_local bool t_observing = false;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    if (!t_observing) {
        std::vector<std::pair<int, Log::Sink>> observers;
        {
            std::lock_guard lock(g_observersMutex);
            observers = g_observers;  // called unlocked: an observer may add or remove one
        }
        t_observing = true;
        for (const auto& [id, observer] : observers) observer(level, msg);
        t_observing = false;
    }
    if (g_sink) {
        g_sink(level, msg);  // the sink sees every line; it filters itself
        return;
    }
    if (level < g_min) return;
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(msg.size()), msg.data());
}

void Log::SetMinLevel(LogLevel level) {
    g_min = level;
}
LogLevel Log::MinLevel() {
    return g_min;
}
void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

int Log::AddObserver(Sink observer) {
    std::lock_guard lock(g_observersMutex);
    g_observers.emplace_back(g_nextObserver, std::move(observer));
    return g_nextObserver++;
}

void Log::RemoveObserver(int id) {
    std::lock_guard lock(g_observersMutex);
    // An id that is not in the list removes nothing.
    std::erase_if(g_observers, [id](const auto& o) { return o.first == id; });
}

void SetAssertHandler(AssertHandler handler) {
    g_assert = std::move(handler);
}

void AssertFailed(const char* expr, const char* file, int line, std::string_view msg) {
    // A handler that throws leaves through its exception; one that returns falls through to the
    // message and abort, so control never goes back to the caller.
    if (g_assert) g_assert(expr, file, line, msg);
    std::fprintf(stderr, "assertion failed: %s (%s:%d): %.*s\n", expr, file, line,
                 static_cast<int>(msg.size()), msg.data());
    std::abort();
}

}  // namespace zb
