/*
 * Checks how MaskedBitmapData combines a colour image with a mask: the mask's brightness becomes
 * the alpha, and the colours stay as they are.
 */
#include "util/packageFormats/MaskedBitmapData.h"

#include <gtest/gtest.h>

namespace {

platform::BitmapData filled(int width, int height, uint32_t argb) {
    return platform::BitmapData(width, height, true, argb);
}

// A mask whose left half is black and right half white.
platform::BitmapData halfBlackMask(int width, int height) {
    // Both halves are opaque and differ only in colour, so a mask read by its alpha would leave
    // everything visible.
    platform::BitmapData mask = filled(width, height, 0xFFFFFFFF);
    mask.fillRect({0, 0, width / 2.0, static_cast<double>(height)}, 0xFF000000);
    return mask;
}

}  // namespace

TEST(MaskedBitmapDataTest, HalfBlackMaskMakesTheLeftHalfTransparentAndKeepsTheColours) {
    const platform::BitmapData color = filled(8, 4, 0xFF336699);
    const MaskedBitmapData result(&color, halfBlackMask(8, 4));
    ASSERT_EQ(result.width(), 8);
    ASSERT_EQ(result.height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The colour survives even at alpha 0: the left half is 0x00336699, not 0x00000000.
            const uint32_t expected = x < 4 ? 0x00336699 : 0xFF336699;
            EXPECT_EQ(result.getPixel32(x, y), expected) << x << "," << y;
        }
    }
}

TEST(MaskedBitmapDataTest, WithoutAColourImageTheResultIsWhiteInTheMasksShape) {
    const MaskedBitmapData result(nullptr, halfBlackMask(6, 2));
    EXPECT_EQ(result.width(), 6);
    // With no colour image, white stands in for it and the size comes from the mask.
    EXPECT_EQ(result.getPixel32(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(result.getPixel32(5, 1), 0xFFFFFFFFu);
}

TEST(MaskedBitmapDataTest, OutsideASmallerMaskTheColourImagesAlphaStays) {
    const platform::BitmapData color = filled(4, 4, 0x80112233);
    const MaskedBitmapData result(&color, filled(2, 2, 0xFF000000));
    // Only (1, 1) lies within the 2x2 mask; (3, 1) is to its right and (1, 3) below it, where
    // alpha 0x80 remains.
    EXPECT_EQ(result.getPixel32(1, 1), 0x00112233u);
    EXPECT_EQ(result.getPixel32(3, 1), 0x80112233u);
    EXPECT_EQ(result.getPixel32(1, 3), 0x80112233u);
}

TEST(MaskedBitmapDataTest, LeavesItsSourcesUnchanged) {
    const platform::BitmapData color = filled(2, 2, 0xFF010203);
    const platform::BitmapData mask = halfBlackMask(2, 2);
    const MaskedBitmapData result(&color, mask);
    // Pixel (0, 0) is in the black half, where a write into the source would clear its alpha.
    EXPECT_EQ(color.getPixel32(0, 0), 0xFF010203u);
    EXPECT_EQ(mask.getPixel32(0, 0), 0xFF000000u);
}
