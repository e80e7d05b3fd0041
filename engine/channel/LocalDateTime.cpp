/*
 * Converts between system_clock instants and local calendar fields through the C library, and
 * writes and reads a fixed 19-character text form. Parse only extracts the digits and separators;
 * it then leaves the ranges to IsValid. IsValid in turn asks DaysInMonth for the length of the
 * month.
 */
#include "engine/channel/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace zb {
namespace {

// Needs m in 1..12, as it indexes the table with m - 1; IsValid tests the month first for that
// reason. February 2000 gives 29 days, February 1900 gives 28.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

LocalDateTime LocalDateTime::FromTimePoint(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::chrono::system_clock::time_point LocalDateTime::ToTimePoint() const {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the zone's rule for that day
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string LocalDateTime::ToString() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS"; anything else is not ours.
    if (text.size() != 19) return std::nullopt;
    // Writes out only when all n characters are digits. The length check above keeps the reads in
    // bounds: the last field ends at 17 + 2 = 19.
    auto digits = [&](size_t at, size_t n, int& out) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    LocalDateTime r;
    if (!digits(0, 4, r.year) || text[4] != '-' || !digits(5, 2, r.month) || text[7] != '-' ||
        !digits(8, 2, r.day) || text[10] != ' ' || !digits(11, 2, r.hour) || text[13] != ':' ||
        !digits(14, 2, r.minute) || text[16] != ':' || !digits(17, 2, r.second))
        return std::nullopt;
    // Digits alone would let 2023-02-29 through.
    if (!r.IsValid()) return std::nullopt;
    return r;
}

}  // namespace zb
