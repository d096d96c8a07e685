// A generated document drawn with its placeholder art by the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/fixtures/FixtureCloseup.h"
#include "tests/fixtures/FixtureMain.h"
#include "tests/fixtures/FixtureYard.h"
#include "fixtures/ContentTestSupport.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Snapshot.h"

namespace {

// The size of the rendered frame; the probe points below are pixels in it.
constexpr int CONTENT_WIDTH = 1036;
constexpr int CONTENT_HEIGHT = 720;

std::shared_ptr<platform::BitmapData> art(const std::string& assetId) {
    // The expected colours come straight from the picture file, not from the renderer that is
    // being tested. An unreadable file gives null, so the tests assert the result before they read
    // pixels from it.
    const auto bytes =
        platform::files::readBytes(platform::files::join(content_test::fixtureBundlePath(), assetId + ".png"));
    return bytes ? platform::decodeImage(*bytes) : nullptr;
}

// Compares the four 8-bit channels one by one and allows a difference of 2 in each: 0x80 and 0x82
// are near, 0x80 and 0x83 are not. Subtracting the whole values would make a small difference in
// the highest channel look huge.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
}

class DocumentRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        package_ = content_test::loadFixtureBundle(headless_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use package_
        // without checking it.
        ASSERT_TRUE(package_) << "the fixture bundle did not load from " << content_test::fixtureBundlePath();
    }

    // Declared before package_, which is loaded through it and is therefore released first.
    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<BundlePackage> package_;
};

}  // namespace

TEST_F(DocumentRenderTest, ImagesAppearWhereTheLayoutPutsThem) {
    auto document = std::make_shared<FixtureMain>(package_);
    const auto frame = platform::renderToBitmapData(*document, CONTENT_WIDTH, CONTENT_HEIGHT);
    ASSERT_TRUE(frame);
    const auto background = art("FixtureMain_background");
    const auto door = art("FixtureMain_door");
    const auto chest = art("FixtureMain_chestClosed");
    ASSERT_TRUE(background && door && chest);
    // Points inside the door (150, 200, 200 x 300) and the chest (460, 420, 160 x 120).
    const struct {
        // A frame point, paired with the colour at the matching place in a picture. That place is
        // the point minus the object's corner: (250, 350) in the door is (250 - 150, 350 - 200) =
        // (100, 150). The background starts at the origin, so its coordinates are the same in
        // both.
        int x, y;
        uint32_t expected;
    } probes[] = {
        {250, 350, door->getPixel32(100, 150)},     {155, 205, door->getPixel32(5, 5)},
        {345, 495, door->getPixel32(195, 295)},     {540, 480, chest->getPixel32(80, 60)},
        {145, 350, background->getPixel32(145, 350)}, {355, 350, background->getPixel32(355, 350)},
        {540, 415, background->getPixel32(540, 415)}, {600, 650, background->getPixel32(600, 650)},
    };
    // Besides points inside the pictures, the probes include points 5 pixels beyond an edge, such
    // as x 145 and 355 around the door's span of 150 to 350, so a shifted or stretched picture
    // would be noticed.
    for (const auto& probe : probes) {
        EXPECT_TRUE(near(frame->getPixel32(probe.x, probe.y), probe.expected))
            << probe.x << "," << probe.y << ": " << std::hex << frame->getPixel32(probe.x, probe.y) << " not "
            << probe.expected;
    }
}

TEST_F(DocumentRenderTest, AHiddenImageIsNotDrawnAndAPivotedOneSitsAtItsLayoutCorner) {
    auto document = std::make_shared<FixtureCloseup>(package_);
    const auto frame = platform::renderToBitmapData(*document, CONTENT_WIDTH, CONTENT_HEIGHT);
    const auto background = art("FixtureCloseup_background");
    const auto handle = art("FixtureCloseup_handle");
    ASSERT_TRUE(frame && background && handle);
    // The handle's picture lies at (120, 300); the hidden chestOpen at (800, 450).
    EXPECT_TRUE(near(frame->getPixel32(160, 340), handle->getPixel32(40, 40)));
    // Frame point (131, 311) is (11, 11) from the layout corner. A handle placed by its pivot
    // instead of its corner would show other pixels here.
    EXPECT_TRUE(near(frame->getPixel32(121 + 10, 301 + 10), handle->getPixel32(11, 11)));
    // This point lies 80 and 70 pixels inside the place of the hidden chest, so finding the
    // background there shows that the chest was skipped.
    EXPECT_TRUE(near(frame->getPixel32(880, 520), background->getPixel32(880, 520)));
}

TEST_F(DocumentRenderTest, AHotspotsPictureShowsOnTheBackgroundOnlyWhileItsGroupIsShown) {
    auto yard = std::make_shared<FixtureYard>(package_);
    ASSERT_EQ(yard->allObjects.size(), 3u) << "the picture is no object";
    const auto background = art("FixtureYard_background");
    ASSERT_TRUE(background && art("FixtureYard_well"));
    // Over the well's hit area (400, 300, 200 x 200), every fourth pixel.
    const auto differing = [&] {
        // Each call draws a new frame, so the count follows the present state of the well.
        const auto frame = platform::renderToBitmapData(*yard, CONTENT_WIDTH, CONTENT_HEIGHT);
        int count = 0;
        for (int y = 300; y < 500; y += 4) {
            // Steps of 4 over 200 by 200 pixels give 50 * 50 = 2500 samples, so a count above 200
            // means that more than 8 percent differ.
            for (int x = 400; x < 600; x += 4) count += !near(frame->getPixel32(x, y), background->getPixel32(x, y));
        }
        return count;
    };
    EXPECT_GT(differing(), 200) << "the well shows";
    // No time passes before the next frame is drawn, so the change has to take effect at once.
    yard->well->changeEnabledState(false, false);
    EXPECT_EQ(differing(), 0) << "a hidden group draws nothing";
    yard->well->changeEnabledState(true, false);
    EXPECT_GT(differing(), 200);
}
