/*
 * Turns amounts, ordinals, times and distances into display text. GetNumberWithSuffix picks the
 * thousands group, scales the value, rounds it in the requested direction and hands it to
 * FormatFixed, which does the final rounding on decimal digits rather than in binary.
 * GetMetricNumber ends in FormatFixed as well. Nothing here keeps state between calls.
 */
#include "src/core/TextFormattingExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zb {

const std::array<const char*, 10> TextFormattingExtensions::SMALL_SUFFIX = {"",  "u", "d", "t", "q",
                                                                            "Q", "s", "S", "o", "n"};
const std::array<const char*, 10> TextFormattingExtensions::BIG_SUFFIX = {"",  "D", "V", "T", "q",
                                                                          "Q", "s", "S", "O", "N"};

namespace {

// Rounds to 3 decimals, halves to even, the way the runtime's Math.Round(x, 3) does.
double Round3(double v) {
    if (std::fabs(v) >= 1e16) return v;
    return std::nearbyint(v * 1000.0) / 1000.0;
}

// Rounds at `decimals` decimals in 32-bit float steps (the scaling is done in floats).
double RoundInFloats(double v, int decimals, RoundingType rounding) {
    // Default leaves the value alone because FormatFixed rounds it later. Otherwise 1.234 at one
    // decimal scales to 12.34, which Up takes to 13 and so 1.3, and Down to 12 and so 1.2.
    if (rounding == RoundingType::Default) return v;
    const float scale = static_cast<float>(std::pow(10.0, decimals));
    const float scaled = static_cast<float>(v) * scale;
    const float r = rounding == RoundingType::Up ? std::ceil(scaled) : std::floor(scaled);
    return static_cast<double>(r / scale);
}

}  // namespace

std::string TextFormattingExtensions::FormatFixed(double value, int decimals, int significantDigits) {
    decimals = std::clamp(decimals, 0, 15);
    significantDigits = std::clamp(significantDigits, 1, 17);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The value's leading digits and decimal exponent: value = d.ddd * 10^exp.
    std::string digits;
    int exp = 0;
    if (value != 0.0) {
        char buf[64];
        // One digit precedes the point, so the precision is one less than the digit count. This
        // first rounding hides binary noise: 2.675 is stored slightly low but prints as
        // 2.67500000000000, so two decimals give 2.68.
        std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, std::fabs(value));
        const char* e = std::strchr(buf, 'e');
        for (const char* c = buf; c < e; ++c)
            if (*c != '.') digits += *c;
        exp = std::atoi(e + 1);
    }

    // Keep the digits down to the last decimal, rounding half away from zero on the next one.
    std::string kept;
    if (!digits.empty()) {
        // The number of digits that stay: 1234.5 has exponent 3, so with no decimals 3 + 1 + 0 = 4
        // digits remain, 1234, and the next digit, 5, rounds them up to 1235. A negative count
        // means the value is too small to reach the last decimal, and kept stays empty.
        const int keep = exp + 1 + decimals;
        bool roundUp = false;
        if (keep >= static_cast<int>(digits.size())) {
            kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
        } else if (keep >= 0) {
            kept = digits.substr(0, static_cast<size_t>(keep));
            roundUp = digits[static_cast<size_t>(keep)] >= '5';
        }
        if (roundUp) {
            // Carries through trailing nines: 9.96 at one decimal keeps 99, which turns to 00 and
            // gains a leading 1, giving 10.0. With nothing kept, 0.06 at one decimal also gets
            // that 1 and ends as 0.1.
            int i = static_cast<int>(kept.size()) - 1;
            for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
            if (i >= 0)
                ++kept[static_cast<size_t>(i)];
            else
                kept.insert(kept.begin(), '1');
        }
    }
    // An empty or all-zero result drops the sign, so -0.04 at one decimal reads 0.0.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    // Guarantees a digit before the point: 0.06 at two decimals keeps just 6, which is padded to
    // 006 and shown as 0.06.
    if (kept.size() < static_cast<size_t>(decimals) + 1)
        kept.insert(0, static_cast<size_t>(decimals) + 1 - kept.size(), '0');
    // A char, not "." : GCC 12 at -O3 reports a false -Wrestrict overlap for the string form.
    if (decimals > 0) kept.insert(kept.size() - static_cast<size_t>(decimals), 1, '.');
    return (value < 0 && !zero) ? "-" + kept : kept;
}

std::string TextFormattingExtensions::SuffixForGroup(int p) {
    if (p >= 1 && p <= 3) {
        static const char* const named[] = {"K", "M", "B"};
        return named[p - 1];
    }
    if (p >= 4 && p <= 10) return SMALL_SUFFIX[static_cast<size_t>((p - 1) % 10)];
    // The units of p - 1 pick the small part and its tens the big one: 11 gives D, 12 gives uD and
    // 99 gives oN.
    if (p >= 11 && p <= 99)
        return std::string(SMALL_SUFFIX[static_cast<size_t>((p - 1) % 10)]) +
               BIG_SUFFIX[static_cast<size_t>((p - 1) / 10)];
    if (p == 100) return "C";
    if (p == 101) return "uC";
    // The top group for a finite double: its largest decimal exponent, 308, divided by 3 gives
    // 102.
    if (p == 102) return "dC";
    return "";
}

std::string TextFormattingExtensions::GetNumberWithSuffix(double num, int maxPrecision, bool useSpace,
                                                          int suffixSize, bool /*smallSuffix*/,
                                                          RoundingType rounding) {
    // Thousands groups above the first, with the division in 32-bit floats as the runtime did it
    // (so 999,999,999 already counts as billions). Negative and non-numeric inputs land on 0.
    const float groups = std::max(0.0f, std::floor(static_cast<float>(std::log10(num))) / 3.0f);
    const bool finite = std::isfinite(num);
    const int p = finite ? static_cast<int>(groups) : -1;

    std::string suffix = SuffixForGroup(p);
    if (!suffix.empty()) {
        if (suffixSize != -1) suffix = "<size=" + std::to_string(suffixSize) + ">" + suffix + "</size>";
        if (useSpace) suffix = " " + suffix;
    }

    double v = finite ? num / std::pow(10.0, 3 * p) : 0.0;
    v = std::max(0.0, Round3(v));  // std::max keeps 0 for NaN

    // Up to 100 no decimals are shown, so 5.5 reads 6. Above that, decimals shrink as the scaled
    // value grows: by default 1234 gives 1.2K, 12345 gives 12.3K and 123456 gives 123K.
    if (num > 100 && v < 10)
        return FormatFixed(RoundInFloats(v, maxPrecision, rounding), maxPrecision) + suffix;
    if (num > 100 && v < 100) return FormatFixed(RoundInFloats(v, 1, rounding), 1) + suffix;
    if (rounding == RoundingType::Up) v = std::ceil(v);
    if (rounding == RoundingType::Down) v = std::floor(v);
    return FormatFixed(v, 0) + suffix;
}

std::string TextFormattingExtensions::GetNumberWithSuffix(float num, int maxPrecision, bool useSpace,
                                                          int suffixSize, bool smallSuffix,
                                                          RoundingType rounding) {
    return GetNumberWithSuffix(static_cast<double>(num), maxPrecision, useSpace, suffixSize, smallSuffix,
                               rounding);
}

std::string TextFormattingExtensions::GetLastIntegerSuffix(int num) {
    const std::string d = std::to_string(num);
    // A tens digit of 1 covers 11 to 13 and 111 to 113, which take th, while 21 goes on to st.
    if (d.size() >= 2 && d[d.size() - 2] == '1') return "th";
    switch (d.back()) {
        case '1':
            return "st";
        case '2':
            return "nd";
        case '3':
            return "rd";
        default:
            return "th";
    }
}

namespace {
// FloorToInt without undefined casts: no number reads as 0, huge ones saturate.
long long Whole(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::clamp(v, -1e15f, 1e15f));
}

// "{0:00}": at least two digits, the sign in front.
std::string TwoDigits(long long v) {
    char buf[32];
    // The sign is printed apart because %02lld would count it in the width and leave -5 with one
    // digit. The limits in Whole keep -v from overflowing.
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", v < 0 ? -v : v);
    return buf;
}
}  // namespace

// Minutes do not roll over into hours: 3700 seconds give 61 : 40.
std::string TextFormattingExtensions::FloatToTime(float timer) {
    const float minutesF = std::floor(timer / 60.0f);
    const float secondsF = std::floor(timer - minutesF * 60.0f);
    return TwoDigits(Whole(minutesF)) + " : " + TwoDigits(Whole(secondsF));
}

std::string TextFormattingExtensions::GetMetricNumber(float num, int numbersAfterComa,
                                                      int spacesAfterNumber) {
    const std::string spaces(static_cast<size_t>(std::max(0, spacesAfterNumber)), ' ');
    if (num >= 1000.0f) return FormatFixed(num / 1000.0f, numbersAfterComa, 7) + spaces + "km";
    return FormatFixed(num, 0, 7) + spaces + "m";
}

}  // namespace zb
