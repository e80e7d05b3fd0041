/*
 * Converts calendar dates to and from a count of seconds since 0001-01-01, and to and from two
 * text forms. Arithmetic goes through day numbers: ToSeconds() and FromSeconds() split off the
 * time of day and leave the calendar to the two civil-date helpers. Both parsers run one routine
 * driven by a table of fields.
 */
#include "src/core/DateTime.h"

#include <cstdio>

namespace zb {
namespace {

// Howard Hinnant's civil-date algorithms (days relative to 1970-01-01), shifted so that
// 0001-01-01 is day 0.
constexpr int64_t kDaysTo1970 = 719162;

int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the year's end: 2024-02-29 becomes year 2023, doy 365.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The two constants make 0001-01-01 come out as day 0: its doe is 306, and 306 - 719468 +
    // 719162 = 0.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468 - kDaysTo1970;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. On the last day of an era, doe
    // 146096, this is 146096 - 100 + 4 - 1 = 145999, so yoe is 399; without the last term it would
    // be 400, one past the range.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// One number of a text form: its field, how many digits it takes, and the character that must
// follow it ('\0': none).
struct Field {
    int DateTime::*member;
    int minDigits, maxDigits;
    char then;
};

// "MM/dd/yyyy HH:mm:ss", one- or two-digit fields accepted.
constexpr Field kInvariantForm[] = {{&DateTime::month, 1, 2, '/'},  {&DateTime::day, 1, 2, '/'},
                                    {&DateTime::year, 4, 4, ' '},   {&DateTime::hour, 1, 2, ':'},
                                    {&DateTime::minute, 1, 2, ':'}, {&DateTime::second, 1, 2, '\0'}};
// "yyyy-MM-ddTHH:mm:ssZ", exactly.
constexpr Field kIsoUtcForm[] = {{&DateTime::year, 4, 4, '-'},   {&DateTime::month, 2, 2, '-'},
                                 {&DateTime::day, 2, 2, 'T'},    {&DateTime::hour, 2, 2, ':'},
                                 {&DateTime::minute, 2, 2, ':'}, {&DateTime::second, 2, 2, 'Z'}};

// Reads `t` as exactly `form`; nothing for another text or an impossible date.
template <size_t N>
std::optional<DateTime> Parse(std::string_view t, const Field (&form)[N]) {
    DateTime d;
    size_t pos = 0;
    for (const Field& f : form) {
        int n = 0, digits = 0;
        // Stops at maxDigits, so an extra digit stays unread and then fails the separator check or
        // the end check.
        while (pos < t.size() && digits < f.maxDigits && t[pos] >= '0' && t[pos] <= '9') {
            n = n * 10 + (t[pos++] - '0');
            ++digits;
        }
        if (digits < f.minDigits) return std::nullopt;
        d.*f.member = n;
        if (f.then != '\0' && (pos >= t.size() || t[pos++] != f.then)) return std::nullopt;
    }
    // Rejects trailing text as well as well-formed but impossible values such as 02/30/2024.
    if (pos != t.size() || !d.IsValid()) return std::nullopt;
    return d;
}

}  // namespace

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::string DateTime::ToInvariantString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view t) {
    return Parse(t, kInvariantForm);
}

std::string DateTime::ToIsoUtc() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIsoUtc(std::string_view t) {
    return Parse(t, kIsoUtcForm);
}

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down for negative input too, so that rest stays within 0 to 86399: -1 gives day -1
    // and rest 86399, which is 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    DateTime d;
    CivilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest / 60 % 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

}  // namespace zb
