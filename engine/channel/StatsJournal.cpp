#include "engine/channel/StatsJournal.h"

#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace zb {

std::string StatsJournal::Line(const StatEvent& event, long long unixMillis) {
    nlohmann::ordered_json j;
    j["ts_ms"] = unixMillis;
    j["kind"] = StatEvent::KindName(event.kind);
    if (event.kind == StatEvent::Kind::Custom) {
        j["id"] = event.id;
        if (!event.attrs.empty()) j["attrs"] = event.attrs;
    } else {
        j["level"] = event.level;
        if (event.kind != StatEvent::Kind::LevelStart) j["reason"] = event.reason;
    }
    // Replace rather than throw on text that is not UTF-8: one odd event must not stop the journal.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool StatsJournal::Open() {
    if (_out.is_open()) return true;
    if (_failed) return false;
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    // A crash mid-line leaves no newline at the end; start on a fresh line so that torn line stays
    // the only bad one.
    bool needsNewline = false;
    if (std::filesystem::exists(_file, ec) && std::filesystem::file_size(_file, ec) > 0) {
        std::ifstream in(_file, std::ios::binary);
        in.seekg(-1, std::ios::end);
        char last = '\n';
        in.get(last);
        needsNewline = last != '\n';
    }
    _out.open(_file, std::ios::binary | std::ios::app);
    if (!_out) {
        _failed = true;
        Log::Error("channel: cannot open " + _file.string() + " for statistics; events are dropped");
        return false;
    }
    if (needsNewline) _out << '\n';
    return true;
}

void StatsJournal::Append(const StatEvent& event) {
    if (!Open()) return;
    const auto now = ReadUtcNow(_now);
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    _out << Line(event, ms) << '\n';
    _out.flush();
    if (!_out) {
        _failed = true;
        _out.close();
        Log::Error("channel: cannot write " + _file.string() + "; statistics events are dropped");
    }
}

}  // namespace zb
