/*
 * Tests the lookup of embedded pictures by id and the way a layout combines a colour image with
 * its mask. The first two tests call EmbeddedImages directly, for known ids and an unknown one.
 * The last goes through OverlayView and reads the finished pixels.
 */
#include "assets/EmbeddedImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layouts/OverlayView.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"

namespace {

TEST(EmbeddedImagesTest, PicturesDecodeAtTheirLayoutSizeOnceARun) {
    struct {
        const char* id;
        int width;
        int height;
    } cases[] = {{"buttonMenu_jpg", 93, 89},        {"buttonMenu_mask_png", 93, 91},
                 {"buttonHelp_cn_jpg", 93, 89},     {"buttonDiamonds_number2_jpg", 9, 20},
                 {"buttonDiamonds_number16_jpg", 27, 21}, {"buttonDiamonds_shines_shine3_mask_png", 18, 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto image = EmbeddedImages::get(c.id);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        // Compares pointers: a second request must return the same image, not decode another.
        EXPECT_EQ(EmbeddedImages::get(c.id), image);
    }
}

TEST(EmbeddedImagesTest, UnknownIdIsTracedAndGivesNothing) {
    std::vector<std::string> traces;
    platform::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    EXPECT_TRUE(EmbeddedImages::encoded("noSuchPicture_jpg").empty());
    EXPECT_EQ(EmbeddedImages::get("noSuchPicture_jpg"), nullptr);
    platform::setTraceSink({});
    // Two lookups of the missing id are expected to leave one trace line between them.
    EXPECT_EQ(traces, std::vector<std::string>{"No embedded image noSuchPicture_jpg"});
}

TEST(EmbeddedImagesTest, OverlayImagesTakeTheirShapeFromTheMaskAndTheColourImagesSize) {
    OverlayView overlay;
    const auto* bitmap = dynamic_cast<const platform::Bitmap*>(overlay.buttonMenu->getChildAt(0).get());
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    const auto& picture = *bitmap->bitmapData();
    EXPECT_EQ(picture.width(), 93);
    // The mask buttonMenu_mask_png is 91 high and the colour image 89, so 89 shows which of them
    // sets the size.
    EXPECT_EQ(picture.height(), 89);
    // The top byte of a pixel is its alpha: the corner must be fully transparent and the point
    // near the middle fully opaque.
    EXPECT_EQ(picture.getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(picture.getPixel32(46, 44) >> 24, 0xFFu);
    EXPECT_EQ(overlay.packageBacking, nullptr);
}

}  // namespace
