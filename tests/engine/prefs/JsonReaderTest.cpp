/*
 * Feeds JsonReader::Parse text that is nested too deeply, cut short, empty or valid, and checks
 * both the result and the reason left in the error string.
 */
#include <gtest/gtest.h>

#include "engine/prefs/JsonReader.h"

namespace zb {
namespace {

std::string Nested(int depth) {
    // Nested(2) gives "[[]]", which is valid JSON, so a refusal can only come from the depth.
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(JsonReader, NestingIsLimitedWhileParsing) {
    std::string error;
    EXPECT_TRUE(JsonReader::Parse(Nested(64), error));
    EXPECT_FALSE(JsonReader::Parse(Nested(65), error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos);
    // The library would parse this and then overflow the stack copying or freeing it.
    EXPECT_FALSE(JsonReader::Parse(Nested(200000), error));
    std::string objects;
    // Objects count towards the limit just as arrays do: a hundred of them around a single 1 go
    // well past 64.
    for (int i = 0; i < 100; ++i) objects += "{\"a\":";
    objects += '1';
    objects += std::string(100, '}');
    EXPECT_FALSE(JsonReader::Parse(objects, error));
}

TEST(JsonReader, ReportsWhyTextDoesNotParse) {
    std::string error;
    EXPECT_FALSE(JsonReader::Parse("{\"a\":", error));
    EXPECT_NE(error.find("parse error"), std::string::npos);
    EXPECT_FALSE(JsonReader::Parse("", error));
    auto doc = JsonReader::Parse(R"({"b":1,"a":2})", error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->dump(), R"({"b":1,"a":2})");  // key order kept
}

}  // namespace
}  // namespace zb
