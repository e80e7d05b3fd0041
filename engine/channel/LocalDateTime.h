#pragma once
#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

/// A calendar date and time of day on the device's local clock, as the platform's notification
/// service takes it. Compared field by field, so no time-zone arithmetic is involved.
struct LocalDateTime {
    int year = 1;
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..31
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59

    static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point t);
    static LocalDateTime Now() { return FromTimePoint(std::chrono::system_clock::now()); }
    /// The instant this local time names on the device's clock (FromTimePoint's inverse).
    std::chrono::system_clock::time_point ToTimePoint() const;

    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    /// Parses the form written by ToString; nullopt when it does not parse or is out of range.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    bool IsValid() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace zb
