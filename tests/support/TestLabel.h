#pragma once
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace zb::test {

/// A parameter's part of a test name: the same every run and safe in a ctest name. Letters,
/// digits, '.' and '-' are kept; every other run of characters becomes one '_'.
inline std::string TestLabel(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-')
            out += static_cast<char>(c);
        else if (out.empty() || out.back() != '_')
            out += '_';
    }
    return out.empty() ? "empty" : out;
}

/// TestLabel of everything streamed into it, e.g. Label(c.x, "x", c.y).
template <class... Parts>
std::string Label(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return TestLabel(s.str());
}

}  // namespace zb::test
