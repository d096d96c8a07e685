/*
 * Reads back the fills and bounds recorded by a Quad's graphics to check its single rectangle,
 * both when built and after a resize.
 */
#include <gtest/gtest.h>

#include "util/Quad.h"

TEST(Quad, DrawsOneOpaqueRectangleOfItsColour) {
    Quad quad(40, 30, 0x112233);
    ASSERT_EQ(quad.graphics().fills().size(), 1u);
    const auto& fill = quad.graphics().fills().front();
    EXPECT_EQ(fill.color, 0x112233u);
    EXPECT_EQ(fill.alpha, 1);
    auto bounds = quad.graphics().bounds();
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_EQ(bounds.width, 40);
    EXPECT_EQ(bounds.height, 30);
}

TEST(Quad, ResizeReplacesTheRectangleAndKeepsColourAndAlpha) {
    Quad quad(40, 30, 0);
    quad.setAlpha(0.65);
    quad.resize(-10, 5, 100, 20);
    // Still one fill: the old rectangle has to be cleared before the new one is drawn, or both
    // would be kept.
    ASSERT_EQ(quad.graphics().fills().size(), 1u);
    EXPECT_EQ(quad.graphics().fills().front().color, 0u);
    // Two alphas are kept apart: the fill stays opaque at 1, while the 0.65 belongs to the display
    // object and survives the redraw.
    EXPECT_EQ(quad.graphics().fills().front().alpha, 1);
    auto bounds = quad.graphics().bounds();
    EXPECT_EQ(bounds.x, -10);
    EXPECT_EQ(bounds.y, 5);
    EXPECT_EQ(bounds.width, 100);
    EXPECT_EQ(bounds.height, 20);
    EXPECT_EQ(quad.alpha(), 0.65);
}
