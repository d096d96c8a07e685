/*
 * Tests how ZoomRecord turns a scene point and a scale into a clamped offset, and a record into
 * the properties for a tween.
 */
#include "escapes/objects/ZoomRecord.h"

#include <gtest/gtest.h>

namespace {

// The inputs are a point in the scene, but the expected values are the offset of the scaled scene,
// which the record keeps in centerX and centerY.
struct CenteredCase {
    double centerX, centerY, scale;
    double expectedX, expectedY;
};

class ZoomRecordCenteredTest : public ::testing::TestWithParam<CenteredCase> {};

}  // namespace

TEST_P(ZoomRecordCenteredTest, BringsThePointToTheMiddleWithinTheScene) {
    const CenteredCase& c = GetParam();
    const ZoomRecord record = ZoomRecord::makeCenteredRecord(c.centerX, c.centerY, c.scale, 860, 540);
    EXPECT_DOUBLE_EQ(record.centerX, c.expectedX);
    EXPECT_DOUBLE_EQ(record.centerY, c.expectedY);
    EXPECT_DOUBLE_EQ(record.scale, c.scale);
    EXPECT_DOUBLE_EQ(record.alpha, 1);
}

// An offset is half the scene's size minus the point times the scale: 430 - 430 * 1.5 = -215. It
// is then kept between size * (1 - scale) and 0, so that the scene still covers the view: for x
// 850 at scale 3, 430 - 2550 = -2120 is raised to 860 * (1 - 3) = -1720.
INSTANTIATE_TEST_SUITE_P(Points, ZoomRecordCenteredTest,
                         ::testing::Values(CenteredCase{430, 270, 1.5, -215, -135},  // the room's intro
                                           CenteredCase{430, 270, 3, -860, -540},
                                           CenteredCase{10, 20, 3, 0, 0},            // clamped at the top left
                                           CenteredCase{850, 530, 3, -1720, -1080},  // clamped at the bottom right
                                           CenteredCase{100, 500, 2, 0, -540}));

TEST(ZoomRecordTest, DefaultsAreTheNormalPresentation) {
    const ZoomRecord record;
    EXPECT_EQ(record.displayProperties(),
              (platform::TweenProperties{{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}}));
}

TEST(ZoomRecordTest, DisplayPropertiesUseThePositionScaleAndAlpha) {
    const ZoomRecord record(-215, -135, 1.5, 0.25);
    const platform::TweenProperties expected = {
        {"x", -215}, {"y", -135}, {"scaleX", 1.5}, {"scaleY", 1.5}, {"alpha", 0.25}};
    EXPECT_EQ(record.displayProperties(), expected);
}
