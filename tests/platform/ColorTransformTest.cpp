/*
 * Checks colour arithmetic on packed pixels with alpha in the top byte, then red, green and blue.
 * Each channel is multiplied, offset and clamped to 0 to 255, and two transforms can be folded
 * into one. The brighten matrix and the lookup of blend modes by name are checked as well.
 */
#include "platform/display/ColorTransform.h"

#include <gtest/gtest.h>

#include "platform/display/BlendMode.h"
#include "platform/display/Filters.h"

namespace platform {
namespace {

TEST(ColorTransformTest, IdentityLeavesPixelsAlone) {
    ColorTransform identity;
    EXPECT_TRUE(identity.isIdentity());
    EXPECT_EQ(identity.apply(0x80402010), 0x80402010u);
}

TEST(ColorTransformTest, ApplyMultipliesAddsAndClampsEveryChannel) {
    ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    ct.redOffset = 300;
    ct.greenMultiplier = 2;
    ct.blueOffset = -100;
    EXPECT_FALSE(ct.isIdentity());
    // a 0xFF -> 128, r -> 255, g 0x40 -> 0x80, b 0x20 -> 0.
    EXPECT_EQ(ct.apply(0xFF104020), 0x80FF8000u);
}

TEST(ColorTransformTest, ComposedTransformEqualsApplyingBothInTurn) {
    ColorTransform inner;
    inner.redMultiplier = 0.5;
    inner.redOffset = 20;
    inner.alphaOffset = -10;
    ColorTransform outer;
    outer.redMultiplier = 2;
    outer.redOffset = 5;
    outer.alphaMultiplier = 0.5;
    // The right operand acts first. Red: 0.5 * 2 = 1 and 20 * 2 + 5 = 45; alpha offset: -10 * 0.5
    // = -5.
    ColorTransform both = outer * inner;
    EXPECT_EQ(both.redMultiplier, 1);
    EXPECT_EQ(both.redOffset, 45);
    EXPECT_EQ(both.alphaOffset, -5);
    // Chosen so that no step rounds or clamps, which could make the two ways differ. Red 100
    // becomes 70, then 145, and directly 100 + 45 = 145.
    uint32_t pixel = 0xC8643200;
    EXPECT_EQ(both.apply(pixel), outer.apply(inner.apply(pixel)));
}

TEST(ColorTransformTest, BrightenAddsToTheColourChannelsOnly) {
    auto filter = ColorMatrixFilter::brighten(40);
    const auto& m = filter->matrix;
    // The matrix has four rows of five, and the fifth entry of a row is the amount added to that
    // channel.
    EXPECT_EQ(m[4], 40);
    EXPECT_EQ(m[9], 40);
    EXPECT_EQ(m[14], 40);
    EXPECT_EQ(m[19], 0);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) EXPECT_EQ(m[row * 5 + column], row == column ? 1 : 0);
    }
}

TEST(ColorTransformTest, BlendModesByName) {
    EXPECT_EQ(blendModeFromName("normal"), BlendMode::Normal);
    EXPECT_EQ(blendModeFromName("add"), BlendMode::Add);
    EXPECT_EQ(blendModeFromName("multiply"), BlendMode::Multiply);
    // A name without a mode of its own falls back to Normal.
    EXPECT_EQ(blendModeFromName("screen"), BlendMode::Normal);
    EXPECT_EQ(blendModeFromName(""), BlendMode::Normal);
}

}  // namespace
}  // namespace platform
