#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace zb {

struct Time;

/// Writes the run's trace: one JSON object per line, each stamped with frame and scaled time.
/// Fields are written as given (already-escaped JSON values).
class TraceWriter {
public:
    TraceWriter(const std::string& path, const Time& time);
    bool ok() const { return _out.good(); }

    /// Writes {"frame":F,"t":T,"<key>":"<text>"} (text is escaped).
    void Line(const std::string& key, const std::string& text);
    /// Writes {"frame":F,"t":T,<rawFields>} where rawFields is a JSON member list.
    void Raw(const std::string& rawFields);
    void Flush() { _out.flush(); }

private:
    std::ofstream _out;
    const Time& _time;
};

}  // namespace zb
