/*
 * Builds each trace line from a head with frame and time, the caller's fields and a closing brace;
 * Line escapes key and text and hands them to Raw.
 */
#include "app/TraceWriter.h"

#include <cstdio>

#include "engine/text/Concat.h"
#include "engine/time/Time.h"

namespace zb {
namespace {

std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    // Unsigned, so UTF-8 bytes from 0x80 up pass through instead of reading as negative and below
    // 0x20.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

TraceWriter::TraceWriter(const std::string& path, const Time& time)
    : _out(path, std::ios::trunc), _time(time) {}

void TraceWriter::Line(const std::string& key, const std::string& text) {
    Raw(Concat("\"", Escape(key), "\":\"", Escape(text), "\""));
}

void TraceWriter::Raw(const std::string& rawFields) {
    char head[64];
    std::snprintf(head, sizeof head, "{\"frame\":%lld,\"t\":%.4f,", static_cast<long long>(_time.frameCount),
                  _time.time);
    _out << head << rawFields << "}\n";
}

}  // namespace zb
