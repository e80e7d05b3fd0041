#pragma once
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace zb::test {

struct ScreenSize {
    int width, height;
    friend void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

// A small phone, the reference phone halved, a 720p phone, a 19.5:9 phone and a 3:4 tablet.
inline constexpr ScreenSize kScreenSizes[] = {
    {360, 640}, {540, 960}, {720, 1280}, {1080, 2340}, {1536, 2048}};

/// "360x640": the name of a size's case in a test table.
inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& p) {
    return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
}

}  // namespace zb::test
