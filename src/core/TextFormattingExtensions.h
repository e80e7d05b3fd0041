#pragma once
#include <array>
#include <string>

#include "src/core/RoundingType.h"

namespace zb {

/// Number and time texts: amounts with a thousands suffix (1.5K, 12.3M), ordinals, timers and
/// distances. Numbers use the invariant format ('.' as the decimal point, no grouping).
class TextFormattingExtensions {
public:
    static const std::array<const char*, 10> SMALL_SUFFIX;
    static const std::array<const char*, 10> BIG_SUFFIX;

    /// `num` with at most `maxPrecision` decimals and the suffix of its thousands group. Negative
    /// and non-numeric inputs give 0. `smallSuffix` does not change the output.
    static std::string GetNumberWithSuffix(double num, int maxPrecision = 1, bool useSpace = false,
                                           int suffixSize = -1, bool smallSuffix = false,
                                           RoundingType rounding = RoundingType::Default);
    /// The 32-bit overload; widens `num` first.
    static std::string GetNumberWithSuffix(float num, int maxPrecision = 1, bool useSpace = false,
                                           int suffixSize = -1, bool smallSuffix = false,
                                           RoundingType rounding = RoundingType::Default);
    /// The suffix of thousands group `p` ("" for none): "K", "M", "B", then the table pairs.
    static std::string SuffixForGroup(int p);

    /// "st", "nd", "rd" or "th".
    static std::string GetLastIntegerSuffix(int num);
    /// "mm : ss".
    static std::string FloatToTime(float timer);
    /// "1.2km" or "850m", with `spacesAfterNumber` spaces before the unit.
    static std::string GetMetricNumber(float num, int numbersAfterComa = 1, int spacesAfterNumber = 0);

    /// `value` with exactly `decimals` decimals (0 to 15), rounded half away from zero on its
    /// first `significantDigits` digits, as the device's number format does: 15 for 64-bit
    /// values, 7 for 32-bit ones.
    static std::string FormatFixed(double value, int decimals, int significantDigits = 15);
};

}  // namespace zb
