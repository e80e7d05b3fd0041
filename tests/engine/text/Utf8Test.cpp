/*
 * Checks UTF-8 decoding against hand-written code points, malformed input included, then checks
 * that encoding the decoded text gives the same bytes back.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace zb::test {
namespace {

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
};

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
    const char32_t R = Utf8::kReplacement;
    // Bad input is replaced per byte, not per sequence: the surrogate ED A0 80 gives three R, and
    // the cut-off E5 85 after "x" gives two.
    const DecodeCase cases[] = {
        {"ascii", "Hi!", {'H', 'i', '!'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"Chinese", "关卡", {0x5173, 0x5361}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"lone continuation", "a\x80z", {'a', R, 'z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"cut short at the end", "x\xE5\x85", {'x', R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"empty", "", {}},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Test, EncodeIsTheInverseOfDecode) {
    std::string text = "LEVEL 关卡 \xC3\xA9 \xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
}

}  // namespace
}  // namespace zb::test
