/*
 * Pins the exact text produced for large numbers, ordinals, times and distances. Each test walks a
 * table of inputs and expected strings, and SCOPED_TRACE names the input of a failing row. Many
 * rows sit on rounding edges, because the unit or suffix is chosen before the number is rounded,
 * and because rounding works on a limited number of leading digits and not on the raw binary
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/core/TextFormattingExtensions.h"

namespace zb {
namespace {

using TFE = TextFormattingExtensions;

// With the default arguments a number below 1000 gets no suffix, and a scaled one keeps a decimal
// only while it is below 100. Since the group is chosen first, 999999 is 999.999 in the K group
// and prints as 1000K without moving up to 1.0M. Negative numbers and NaN give 0.
TEST(TextFormattingTest, NumberWithSuffixWithTheGamesArguments) {
    struct Case {
        double num;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {57, "57"},
        {100, "100"},
        {101, "101"},
        {950, "950"},
        {999, "999"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {1250, "1.3K"},  // an exact half is written away from zero
        {12345, "12.3K"},
        {99999, "100.0K"},  // 99.999 is still below 100, so it keeps its decimal
        {123456, "123K"},
        {999999, "1000K"},
        {2000000, "2.0M"},
        {999999999, "1.0B"},  // the group count is taken in 32-bit floats
        {1e9, "1.0B"},
        {1e12, "1.0t"},
        {1e15, "1.0q"},
        {1e18, "1.0Q"},
        {1e30, "1.0n"},
        {1e33, "1.0D"},
        {1e36, "1.0uD"},
        {1e63, "1.0V"},
        {1e297, "1.0oN"},
        {1e300, "1.0C"},
        {1e303, "1.0uC"},
        {1e306, "1.0dC"},
        {100499.5, "101K"},  // rounded to 3 decimals first: 100.4995 -> 100.5
        {-5, "0"},
        {-2e6, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(TFE::GetNumberWithSuffix(c.num), c.text);
    }
}

// Up and Down act on the last digit that is kept: 1234 is 1.234 thousand, so one decimal gives
// 1.3K or 1.2K. maxPrecision is a ceiling and not a fixed width, as 123456 shows by printing no
// decimal although one is allowed.
TEST(TextFormattingTest, NumberWithSuffixOptions) {
    struct Case {
        double num;
        int maxPrecision;
        bool useSpace;
        int suffixSize;
        RoundingType rounding;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1234, 1, false, -1, RoundingType::Up, "1.3K"},
        {1234, 1, false, -1, RoundingType::Down, "1.2K"},
        {1299, 1, false, -1, RoundingType::Down, "1.2K"},
        {12345, 1, false, -1, RoundingType::Up, "12.4K"},
        {12345, 1, false, -1, RoundingType::Down, "12.3K"},
        {123456, 1, false, -1, RoundingType::Up, "124K"},
        {123456, 1, false, -1, RoundingType::Down, "123K"},
        {57.5, 1, false, -1, RoundingType::Down, "57"},
        {57.5, 1, false, -1, RoundingType::Default, "58"},
        {1234, 2, false, -1, RoundingType::Default, "1.23K"},
        {1239, 2, false, -1, RoundingType::Up, "1.24K"},
        {12345, 2, false, -1, RoundingType::Default, "12.3K"},    // one decimal from 10 on
        {1234.5, 3, false, -1, RoundingType::Default, "1.234K"},  // 3-decimal halves go to even
        {1235.5, 3, false, -1, RoundingType::Default, "1.236K"},
        {1500, 0, false, -1, RoundingType::Default, "2K"},
        {1500, 1, true, -1, RoundingType::Default, "1.5 K"},
        {1500, 1, false, 30, RoundingType::Default, "1.5<size=30>K</size>"},
        {1500, 1, true, 30, RoundingType::Default, "1.5 <size=30>K</size>"},
        {57, 1, true, 30, RoundingType::Default, "57"},  // no suffix, nothing around it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        // The same number appears in several rows, so the precision is traced too. Rows that
        // differ only in rounding, like the first two, are told apart by the expected text.
        SCOPED_TRACE(c.maxPrecision);
        EXPECT_EQ(
            TFE::GetNumberWithSuffix(c.num, c.maxPrecision, c.useSpace, c.suffixSize, false, c.rounding),
            c.text);
        // The small-suffix switch changes nothing.
        EXPECT_EQ(TFE::GetNumberWithSuffix(c.num, c.maxPrecision, c.useSpace, c.suffixSize, true, c.rounding),
                  c.text);
    }
}

TEST(TextFormattingTest, FloatOverloadWidensFirst) {
    EXPECT_EQ(TFE::GetNumberWithSuffix(1500.0f), "1.5K");
    EXPECT_EQ(TFE::GetNumberWithSuffix(12345.6f), "12.3K");
    // A float holds 999999 exactly, being below 2^24, so widening changes nothing and the result
    // matches the double overload.
    EXPECT_EQ(TFE::GetNumberWithSuffix(999999.0f), "1000K");
    EXPECT_EQ(TFE::GetNumberWithSuffix(-1.0f), "0");
}

// The group is the power of 1000: 2 stands for 1e6 and gives M, 102 stands for 1e306 and gives dC.
// One step past either end, at -1 and 103, the suffix is empty, just as it is for group 0.
TEST(TextFormattingTest, SuffixTableByGroup) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, ""},    {1, "K"},   {2, "M"},    {3, "B"},    {4, "t"},  {5, "q"},
        {6, "Q"},   {10, "n"},  {11, "D"},   {12, "uD"},  {21, "V"}, {22, "uV"},
        {99, "oN"}, {100, "C"}, {101, "uC"}, {102, "dC"}, {103, ""}, {-1, ""},
    };
    for (auto [p, suffix] : cases) {
        SCOPED_TRACE(p);
        EXPECT_EQ(TFE::SuffixForGroup(p), suffix);
    }
}

// The last two digits have to be looked at before the last one: 21 takes st, but 11 and 111 take
// th.
TEST(TextFormattingTest, OrdinalSuffix) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {0, "th"},  {11, "th"},  {12, "th"},  {13, "th"},
        {111, "th"}, {112, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {102, "nd"},
    };
    for (auto [n, suffix] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TFE::GetLastIntegerSuffix(n), suffix);
    }
}

// Fractions of a second are dropped and not rounded, so 59.9 stays at 00 : 59. Minutes are not
// carried into hours, and two digits are only the minimum width: 6000 seconds is 100 : 00.
TEST(TextFormattingTest, FloatToTime) {
    const std::vector<std::pair<float, const char*>> cases = {
        {125, "02 : 05"},   {59.9f, "00 : 59"}, {0, "00 : 00"},
        {61.5f, "01 : 01"}, {3600, "60 : 00"},  {6000, "100 : 00"},
    };
    for (auto [t, text] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(TFE::FloatToTime(t), text);
    }
}

// Below 1000 the value is rounded to whole metres and decimals is ignored. The unit is chosen from
// the unrounded value, so 999.6 prints as 1000m and not as kilometres. spaces is the number of
// blanks before the unit.
TEST(TextFormattingTest, MetricNumber) {
    struct Case {
        float num;
        int decimals, spaces;
        const char* text;
    };
    const std::vector<Case> cases = {
        {850, 1, 0, "850m"},   {999.6f, 1, 0, "1000m"},  {12.5f, 1, 0, "13m"},   {1000, 1, 1, "1.0 km"},
        {1234, 1, 0, "1.2km"}, {2500, 2, 2, "2.50  km"}, {2675, 2, 0, "2.68km"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(TFE::GetMetricNumber(c.num, c.decimals, c.spaces), c.text);
    }
}

// digits is how many significant digits are kept before the half is judged. 2.675f is really about
// 2.67499995: to 7 digits it reads 2.675000 and rounds up to 2.68, while to 15 digits it stays
// below the half and gives 2.67.
TEST(TextFormattingTest, FixedFormattingRoundsHalfAwayOnTheLeadingDigits) {
    struct Case {
        double v;
        int decimals, digits;
        const char* text;
    };
    // A negative value that rounds to zero loses its sign, so -0.04 becomes 0.0, and a carry may
    // lengthen the whole part, as 9.96 becoming 10.0 shows.
    const std::vector<Case> cases = {
        {0, 2, 15, "0.00"},
        {0.05, 1, 15, "0.1"},
        {-0.04, 1, 15, "0.0"},
        {-1.25, 1, 15, "-1.3"},
        {9.96, 1, 15, "10.0"},
        {0.001, 0, 15, "0"},
        {1e20, 0, 15, "100000000000000000000"},
        {12.35, 1, 15, "12.4"},
        {2.675f, 2, 7, "2.68"},
        {2.675f, 2, 15, "2.67"},
        {0.5, 0, 15, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(TFE::FormatFixed(c.v, c.decimals, c.digits), c.text);
    }
}

}  // namespace
}  // namespace zb
