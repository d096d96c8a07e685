/*
 * Checks how Graphics keeps drawn shapes as lists of points with a colour and alpha, and how it
 * answers bounds and hit tests from them. Hits depend on geometry alone, so transparent fills
 * count, while polygons without an area do not.
 */
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(GraphicsTest, RectangleFillKeepsColourAlphaAndFourCorners) {
    Graphics graphics;
    graphics.beginFill(0x123456, 0.5);
    graphics.drawRect(1, 2, 3, 4);
    graphics.endFill();
    ASSERT_EQ(graphics.fills().size(), 1u);
    const Graphics::Fill& fill = graphics.fills()[0];
    EXPECT_EQ(fill.color, 0x123456u);
    EXPECT_EQ(fill.alpha, 0.5);
    ASSERT_EQ(fill.points.size(), 4u);
    // Point 2 is the corner opposite the origin: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(fill.points[2].x, 4);
    EXPECT_EQ(fill.points[2].y, 6);
}

TEST(GraphicsTest, BoundsUniteEveryFill) {
    Graphics graphics;
    EXPECT_TRUE(graphics.empty());
    EXPECT_TRUE(graphics.bounds().isEmpty());
    graphics.drawRect(10, 10, 10, 10);
    // The polygon spans x -5..5 and y -5..30, so only the right edge, 20, comes from the
    // rectangle.
    graphics.drawPolygon({-5, 0, 0, -5, 5, 30});
    Rectangle bounds = graphics.bounds();
    EXPECT_EQ(bounds.x, -5);
    EXPECT_EQ(bounds.y, -5);
    EXPECT_EQ(bounds.right(), 20);
    EXPECT_EQ(bounds.bottom(), 30);
}

TEST(GraphicsTest, ClearRemovesTheFills) {
    Graphics graphics;
    graphics.drawRect(0, 0, 10, 10);
    graphics.clear();
    EXPECT_TRUE(graphics.empty());
    EXPECT_FALSE(graphics.hitTest({5, 5}));
}

TEST(GraphicsTest, RectangleHitIncludesTopLeftEdgesOnly) {
    Graphics graphics;
    graphics.drawRect(0, 0, 10, 10);
    struct Case {
        Point p;
        bool hit;
    };
    // Ranges are half-open, 0 <= x < 10, so two rectangles side by side never both claim their
    // common edge.
    for (const Case& c : {Case{{0, 0}, true}, Case{{5, 5}, true}, Case{{9.99, 9.99}, true}, Case{{10, 5}, false},
                          Case{{5, 10}, false}, Case{{-0.01, 5}, false}}) {
        EXPECT_EQ(graphics.hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    }
}

TEST(GraphicsTest, PolygonUsesTheEvenOddRule) {
    Graphics graphics;
    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    graphics.drawPolygon({50, 0, 79, 90, 2, 35, 98, 35, 21, 90});
    EXPECT_FALSE(graphics.hitTest({50, 50}));
    // A ray to the right from here crosses one edge, which is odd and so inside; from (50, 50) it
    // crosses two.
    EXPECT_TRUE(graphics.hitTest({50, 10}));
    EXPECT_FALSE(graphics.hitTest({90, 80}));
}

TEST(GraphicsTest, AlphaZeroFillsStillHit) {
    Graphics graphics;
    // Alpha zero makes a fill invisible but keeps it as a tap target.
    graphics.beginFill(0xFFFFFF, 0);
    graphics.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(graphics.hitTest({5, 5}));
}

TEST(GraphicsTest, DegeneratePolygonsNeverHit) {
    Graphics graphics;
    graphics.drawPolygon({});
    // Three numbers make one point and a coordinate without a partner. The next polygon is a mere
    // line, and (5, 5) lies right on it.
    graphics.drawPolygon({1, 1, 5});
    graphics.drawPolygon({0, 0, 10, 10});
    EXPECT_FALSE(graphics.hitTest({1, 1}));
    EXPECT_FALSE(graphics.hitTest({5, 5}));
}

}  // namespace
}  // namespace platform
