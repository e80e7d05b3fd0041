#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/channel/StatEvent.h"

namespace zb {

/// Appends statistics events to a JSON-lines file (`stats.jsonl`), one object per line, flushed
/// after each line. A line torn by a crash is closed off before the next run's first line.
class StatsJournal {
public:
    /// Nothing is opened until the first event.
    explicit StatsJournal(std::filesystem::path file) : _file(std::move(file)) {}

    /// Appends one line; failures are logged once and the event is dropped.
    void Append(const StatEvent& event);

    /// The line Append writes for `event` at `unixMillis` (without the newline).
    static std::string Line(const StatEvent& event, long long unixMillis);

    const std::filesystem::path& file() const { return _file; }

private:
    bool Open();

    std::filesystem::path _file;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace zb
