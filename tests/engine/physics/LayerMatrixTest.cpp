/*
 * Checks that LayerMatrix switches collision for both orders of a pair at once, and that layers
 * outside 0 to 31 collide with nothing.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMatrix.h"

namespace zb {
namespace {

TEST(LayerMatrixTest, SymmetricAndAllOnByDefault) {
    LayerMatrix m;
    EXPECT_TRUE(m.Collides(0, 31));
    m.SetCollision(3, 17, false);
    EXPECT_FALSE(m.Collides(3, 17));
    EXPECT_FALSE(m.Collides(17, 3));
    EXPECT_TRUE(m.Collides(3, 3));
    // Only bit 17 is cleared, giving 0xFFFDFFFF; layer 3 still collides with itself.
    EXPECT_EQ(m.MaskOf(3), ~(1u << 17));
    m.SetCollision(17, 3, true);
    EXPECT_TRUE(m.Collides(3, 17));
}

TEST(LayerMatrixTest, LayersOutOfRangeNeverCollide) {
    LayerMatrix m;
    m.SetCollision(-1, 40, false);  // ignored, no crash
    EXPECT_FALSE(m.Collides(-1, 0));
    EXPECT_FALSE(m.Collides(0, 32));
    EXPECT_EQ(m.MaskOf(32), 0u);
}

}  // namespace
}  // namespace zb
