/*
 * Checks an image held as 32-bit pixels, row by row, with alpha in the top byte. Writes are
 * clipped to the image, and in an opaque image they are forced to full alpha. A generation number
 * goes with the content: it changes with the pixels, differs between separately made images and is
 * shared by a clone until one side is written to. Clones share the pixel buffer until then.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(BitmapDataTest, NewImageIsFilled) {
    BitmapData data(3, 2, true, 0x80FF0000);
    EXPECT_EQ(data.width(), 3);
    EXPECT_EQ(data.height(), 2);
    EXPECT_EQ(data.pixels().size(), 6u);
    EXPECT_EQ(data.getPixel32(2, 1), 0x80FF0000u);
}

// The alpha passed in is replaced while the colour is kept: 0x10ABCDEF is stored as 0xFFABCDEF.
// The rule holds for the initial fill, single pixels and rectangles alike.
TEST(BitmapDataTest, OpaqueImageForcesFullAlphaOnEveryWrite) {
    BitmapData data(4, 4, false, 0x00112233);
    EXPECT_FALSE(data.transparent());
    EXPECT_EQ(data.getPixel32(0, 0), 0xFF112233u);
    data.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(data.getPixel32(1, 1), 0xFFABCDEFu);
    data.fillRect({2, 2, 2, 2}, 0x00000001);
    EXPECT_EQ(data.getPixel32(3, 3), 0xFF000001u);
}

// The four points lie one step beyond each edge. Ignored writes must leave the generation alone
// too, or unchanged pixels would look changed.
TEST(BitmapDataTest, OutOfRangeReadsAnswerZeroAndWritesAreIgnored) {
    BitmapData data(2, 2, true, 0xFFFFFFFF);
    uint64_t before = data.generation();
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
        EXPECT_EQ(data.getPixel32(x, y), 0u);
        data.setPixel32(x, y, 0);
    }
    data.fillRect({5, 5, 3, 3}, 0);
    EXPECT_EQ(data.generation(), before);
    for (uint32_t pixel : data.pixels()) EXPECT_EQ(pixel, 0xFFFFFFFFu);
}

// Columns -2 to 1 are clipped to 0 and 1, and rows 1 to 10 to 1 through 3. Column 2 and row 0 keep
// the default fill of 0.
TEST(BitmapDataTest, FillRectIsClippedToTheImage) {
    BitmapData data(4, 4);
    data.fillRect({-2, 1, 4, 10}, 0xFF00FF00);
    EXPECT_EQ(data.getPixel32(0, 1), 0xFF00FF00u);
    EXPECT_EQ(data.getPixel32(1, 3), 0xFF00FF00u);
    EXPECT_EQ(data.getPixel32(2, 1), 0u);
    EXPECT_EQ(data.getPixel32(0, 0), 0u);
}

TEST(BitmapDataTest, EveryChangeOfThePixelsChangesTheGeneration) {
    BitmapData data(2, 2);
    uint64_t last = data.generation();
    // Moves the mark on with every call, so each step is compared with the one before it and not
    // with the start.
    auto changed = [&] {
        bool differs = data.generation() != last;
        last = data.generation();
        return differs;
    };
    data.setPixel32(0, 0, 1);
    EXPECT_TRUE(changed());
    data.fillRect({0, 0, 1, 1}, 2);
    EXPECT_TRUE(changed());
    // Index 3 is y * width + x = 1 * 2 + 1, the pixel at (1, 1). A write through the raw pixels is
    // announced with markChanged.
    data.mutablePixels()[3] = 4;
    data.markChanged();
    EXPECT_TRUE(changed());
    EXPECT_EQ(data.getPixel32(1, 1), 4u);
}

// Size and content are equal here, so the number cannot be a per-image count that starts at the
// same value each time.
TEST(BitmapDataTest, DistinctImagesHaveDistinctGenerations) {
    BitmapData first(1, 1);
    BitmapData second(1, 1);
    EXPECT_NE(first.generation(), second.generation());
}

// A disposed image remains usable as an empty one: reads answer 0 and writes do nothing. The
// generation changes, so pixels remembered under the old number no longer match.
TEST(BitmapDataTest, DisposeFreesThePixels) {
    BitmapData data(10, 10, true, 0xFFFFFFFF);
    uint64_t before = data.generation();
    data.dispose();
    EXPECT_TRUE(data.isDisposed());
    EXPECT_EQ(data.width(), 0);
    EXPECT_EQ(data.height(), 0);
    EXPECT_TRUE(data.pixels().empty());
    EXPECT_EQ(data.getPixel32(0, 0), 0u);
    EXPECT_NE(data.generation(), before);
    data.setPixel32(0, 0, 1);
    EXPECT_TRUE(data.pixels().empty());
}

TEST(BitmapDataTest, CloneCopiesThePixelsIndependently) {
    BitmapData data(2, 1, false, 0xFF000000);
    data.setPixel32(1, 0, 0xFF123456);
    auto copy = data.clone();
    EXPECT_EQ(copy->width(), 2);
    EXPECT_FALSE(copy->transparent());
    EXPECT_EQ(copy->getPixel32(1, 0), 0xFF123456u);
    copy->setPixel32(1, 0, 0xFF000000);
    EXPECT_EQ(data.getPixel32(1, 0), 0xFF123456u);
}

// The buffers are compared by identity, since equal pixels alone would not show that a clone is
// free of copying. The first write to either side must give it a buffer of its own.
TEST(BitmapDataTest, CloneSharesThePixelsUntilEitherIsWrittenTo) {
    BitmapData data(64, 64, true, 0xFF102030);
    auto copy = data.clone();
    EXPECT_EQ(copy->buffer(), data.buffer());
    EXPECT_EQ(copy->generation(), data.generation());
    copy->fillRect({0, 0, 1, 1}, 0xFF000000);
    EXPECT_NE(copy->buffer(), data.buffer());
    EXPECT_EQ(data.getPixel32(0, 0), 0xFF102030u);
    // The original may write too, and the copy keeps what it had.
    auto second = data.clone();
    // Asking for writable pixels has to separate the buffers beforehand, because the image cannot
    // intercept the write that follows.
    data.mutablePixels()[1] = 0xFFFFFFFF;
    data.markChanged();
    EXPECT_EQ(second->getPixel32(1, 0), 0xFF102030u);
    EXPECT_EQ(data.getPixel32(1, 0), 0xFFFFFFFFu);
}

// One pixel with alpha 0xFE is enough to make the image not opaque. An image without pixels also
// answers false, although it has no translucent pixel.
TEST(BitmapDataTest, OpacityFollowsThePixels) {
    BitmapData data(3, 3, true, 0xFF000000);
    EXPECT_TRUE(data.isOpaque());
    data.setPixel32(2, 2, 0xFE000000);
    EXPECT_FALSE(data.isOpaque());
    EXPECT_FALSE(BitmapData(0, 0).isOpaque());
}

// Zero is the smallest size allowed and gives an image without pixels; either side being negative
// throws.
TEST(BitmapDataTest, NegativeSizeIsRefused) {
    EXPECT_THROW(BitmapData(-1, 5), std::invalid_argument);
    EXPECT_THROW(BitmapData(5, -1), std::invalid_argument);
    BitmapData empty(0, 0);
    EXPECT_TRUE(empty.pixels().empty());
}

}  // namespace
}  // namespace platform
