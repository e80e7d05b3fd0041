#pragma once
#include <string_view>

namespace zb {

/// The start-up kit's log hook. It is deliberately silent.
class Quorrel {
public:
    static constexpr std::string_view Version = "1.5.0";
    /// Marks a start-up step to skip.
    static constexpr std::string_view SkipTag = "skip";

    static void WriteLogMessage(std::string_view message);
};

}  // namespace zb
