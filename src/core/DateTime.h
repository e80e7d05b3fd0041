#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

/// A date and time to whole seconds (proleptic Gregorian, years 1 to 9999), local or UTC as the
/// caller says. Local times are stored in the invariant text form "MM/dd/yyyy HH:mm:ss"; stored
/// instants use the UTC form "2026-12-25T10:00:00Z".
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToInvariantString() const;
    /// Reads the invariant form (one- or two-digit fields accepted); nothing for a malformed or
    /// out-of-range text.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    /// "yyyy-MM-ddTHH:mm:ssZ" (this value read as UTC).
    std::string ToIsoUtc() const;
    /// Reads exactly that form (two-digit fields, the "T" and the "Z"); nothing for anything else
    /// or an impossible date.
    static std::optional<DateTime> ParseIsoUtc(std::string_view text);

    /// Seconds since 0001-01-01 00:00:00.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    /// The same day at the given time.
    DateTime At(int h, int m, int s) const { return {year, month, day, h, m, s}; }

    bool IsValid() const;
    static int DaysInMonth(int year, int month);

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace zb
