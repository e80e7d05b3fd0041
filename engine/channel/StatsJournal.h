#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/channel/StatEvent.h"
#include "engine/time/UtcNow.h"

namespace zb {

/// Appends statistics events to a JSON-lines file (`stats.jsonl`), one object per line, flushed
/// after each line. A line torn by a crash is closed off before the next run's first line.
class StatsJournal {
public:
    /// Nothing is opened until the first event. Events are stamped by `now` (the game clock).
    explicit StatsJournal(std::filesystem::path file, UtcNow now = {})
        : _file(std::move(file)), _now(std::move(now)) {}

    /// Appends one line; failures are logged once and the event is dropped.
    void Append(const StatEvent& event);

    /// The line Append writes for `event` at `unixMillis` (without the newline).
    static std::string Line(const StatEvent& event, long long unixMillis);

    const std::filesystem::path& file() const { return _file; }

private:
    bool Open();

    std::filesystem::path _file;
    UtcNow _now;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace zb
