#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zb {

/// Parses untrusted JSON text (save and preference files). Nesting deeper than the limit is
/// refused while parsing: the library parses very deep input but overflows the stack when it
/// later copies or destroys it recursively. Include only from .cpp files.
class JsonReader {
public:
    static constexpr int kMaxDepth = 64;

    /// The document, or nullopt with a one-line reason in `error`. Keys keep their order; each
    /// insert scans the object, so use ParseUnordered for files whose key count is not ours.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string& error,
                                                       int maxDepth = kMaxDepth);
    /// As Parse, into a sorted object: linear-logarithmic however many keys a file holds.
    static std::optional<nlohmann::json> ParseUnordered(std::string_view text, std::string& error,
                                                        int maxDepth = kMaxDepth);
};

}  // namespace zb
