#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zb {

/// UTF-8 helpers for text layout. Malformed input never fails: each bad byte reads as U+FFFD.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Decodes `text` into code points (overlong forms, surrogates and values past U+10FFFF are
    /// replaced).
    static std::vector<char32_t> Decode(std::string_view text);
    /// Appends the UTF-8 form of `cp` to `out` (invalid code points are written as U+FFFD).
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(const std::vector<char32_t>& cps);
};

}  // namespace zb
