/*
 * Checks that equal seeds replay the same draws and that ranges keep their bounds: whole numbers
 * stay below the upper one, while floats may reach it.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace zb {
namespace {

TEST(RandomTest, SameSeedReplaysAndRangesHold) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 9);
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        float f = a.Range(-1.0f, 1.0f);
        // The result is unused, but b must make the same draws as a or the next comparison would
        // be out of step.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // With six possible values, single draws often agree by chance, so one difference in the
        // whole run is enough.
        differs |= c.Range(3, 9) != x;
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace zb
