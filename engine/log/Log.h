#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zb {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// The game's log. Lines go to stderr (or an installed sink) when at or above the minimum level.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    /// Replaces the output (tests capture lines); an empty sink restores stderr.
    static void SetSink(Sink sink);

    /// Sees every line, whatever the sink and the minimum level (analytics reports errors), on
    /// the thread that wrote it. Lines written from inside an observer reach the sink but no
    /// observer. Returns an id.
    static int AddObserver(Sink observer);
    static void RemoveObserver(int id);
};

/// Programmer errors: calls the installed handler (tests install one that throws), else aborts.
using AssertHandler = std::function<void(const char* expr, const char* file, int line, std::string_view msg)>;
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expr, const char* file, int line, std::string_view msg);

}  // namespace zb

#define ZB_ASSERT(cond, msg)                                               \
    do {                                                                   \
        if (!(cond)) ::zb::AssertFailed(#cond, __FILE__, __LINE__, (msg)); \
    } while (0)
