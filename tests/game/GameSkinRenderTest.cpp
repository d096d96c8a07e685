// A skinned fixture room drawn by the software renderer at several screen
// sizes: the scene fills the width left of the strip, the strip stands at
// the right edge, and a close-up's darkening reaches every edge of the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "tests/fixtures/FixtureMain.h"
#include "core/Configuration.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "escapes/Room.h"
#include "fixtures/ContentTestSupport.h"
#include "game/GameSkin.h"
#include "platform/Snapshot.h"
#include "platform/display/Bitmap.h"
#include "util/Quad.h"

namespace {

class FixtureSceneRoom : public Room {
public:
    explicit FixtureSceneRoom(std::shared_ptr<IPackage> package) : Room(std::move(package), 1) {
        main = createScene<FixtureMain>();
        startRoom(main);
    }
    std::shared_ptr<FixtureMain> main;
};

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    }
    return true;
}

const platform::BitmapData& pictureOf(const InteractiveSprite& sprite) {
    return *std::static_pointer_cast<platform::Bitmap>(sprite.getChildByName("bitmap"))->bitmapData();
}

class GameSkinRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        package_ = content_test::loadFixtureBundle(headless_);
        ASSERT_TRUE(package_) << "the fixture bundle did not load from " << content_test::fixtureBundlePath();
    }
    void TearDown() override {
        Configuration::screenWidth = savedWidth_;
        Configuration::screenHeight = savedHeight_;
        Configuration::reserveAdArea = savedReserve_;
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<BundlePackage> package_;

private:
    int savedWidth_ = Configuration::screenWidth;
    int savedHeight_ = Configuration::screenHeight;
    bool savedReserve_ = Configuration::reserveAdArea;
};

}  // namespace

TEST_F(GameSkinRenderTest, TheSceneFillsTheWidthLeftOfTheStripAndTheStripStandsAtTheRightEdge) {
    const struct {
        int width, height;
        double scale;        // of the interface
        double sceneScale;
        double sceneLeft, sceneTop;  // the content point shown at the screen's top left
        double stripTop;             // the strip's content row shown at the top
    } cases[] = {
        {1280, 720, 1.125, 720.0 / 540, 80.1875, 90, 40},
        {1024, 768, 1024.0 / 960, 1024.0 / 960, 88, 0, 0},
    };
    Configuration::reserveAdArea = false;  // as the root's first layout leaves it
    auto room = std::make_shared<FixtureSceneRoom>(package_);
    auto skin = std::make_shared<GameSkin>();
    room->setSkin(skin);
    headless_.stage().addChild(room);
    // The scene as the level lays it out, unscaled.
    const auto scene = platform::renderToBitmapData(*room->main, 1036, 720);
    const platform::BitmapData& strip = pictureOf(*room->inventory()->view().background);

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Configuration::screenWidth = c.width;
        Configuration::screenHeight = c.height;
        headless_.stage().resize(c.width, c.height);
        skin->refresh();
        const auto frame = platform::renderToBitmapData(headless_.stage(), c.width, c.height);
        ASSERT_TRUE(frame);
        const double stripLeft = c.width - 100 * c.scale;

        // Each side of the door's and the chest's edges, and open background near the strip: a wrong
        // scale or offset moves the edges away from these points.
        const std::pair<double, double> probes[] = {{143, 440}, {160, 440}, {340, 440}, {357, 440},
                                                    {470, 530}, {470, 550}, {940, 440}};
        for (const auto& [contentX, contentY] : probes) {
            const int x = static_cast<int>((contentX - c.sceneLeft) * c.sceneScale);
            const int y = static_cast<int>((contentY - c.sceneTop) * c.sceneScale);
            ASSERT_LT(x, stripLeft);
            EXPECT_TRUE(near(frame->getPixel32(x, y), scene->getPixel32(static_cast<int>(contentX),
                                                                         static_cast<int>(contentY))))
                << "scene at " << x << "," << y;
        }
        // The strip's wood between two of its slot lines, up to the screen's last column.
        const double stripRow = 412;
        const int y = static_cast<int>((stripRow - c.stripTop) * c.scale);
        for (const int x : {static_cast<int>(stripLeft) + 8, c.width - 50, c.width - 1}) {
            EXPECT_TRUE(near(frame->getPixel32(x, y), strip.getPixel32(50, static_cast<int>(stripRow))))
                << "strip at " << x << "," << y;
        }
        // Nothing of the scene shows through the strip.
        EXPECT_FALSE(near(frame->getPixel32(static_cast<int>(stripLeft) + 8, y), scene->getPixel32(1000, 412)));
    }
}

TEST_F(GameSkinRenderTest, ACloseUpsUnderlayDarkensTheWholeSceneAtEveryWindowShapeAfterResizes) {
    Configuration::reserveAdArea = false;
    auto room = std::make_shared<FixtureSceneRoom>(package_);
    auto skin = std::make_shared<GameSkin>();
    room->setSkin(skin);
    headless_.stage().addChild(room);
    // A light wall beyond every edge, as the levels' backgrounds reach past the scene's 1036x720.
    auto wall = std::make_shared<Quad>(0, 0, 0xC0C0C0);
    wall->resize(-2000, -2000, 5036, 4720);
    room->main->addChildAt(wall, 0);
    const auto frameAt = [&](int width, int height) {
        Configuration::screenWidth = width;
        Configuration::screenHeight = height;
        headless_.stage().resize(width, height);
        skin->refresh();
        return platform::renderToBitmapData(headless_.stage(), width, height);
    };
    const auto brightness = [](uint32_t pixel) {
        return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
    };
    // Wider and narrower than the scene's own shape: the window shows content beyond 1036x720.
    const std::pair<int, int> shapes[] = {{1280, 720}, {1920, 800}, {1024, 768}, {2560, 600}, {800, 1000}};
    std::vector<std::shared_ptr<platform::BitmapData>> lit;
    for (const auto& [width, height] : shapes) lit.push_back(frameAt(width, height));
    // Pushed at the first shape, so that every other one comes by a resize.
    frameAt(shapes[0].first, shapes[0].second);
    room->sceneStack()->push(std::make_shared<platform::Sprite>(), true);

    for (size_t i = 0; i < std::size(shapes); ++i) {
        const auto [width, height] = shapes[i];
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dark = frameAt(width, height);
        const int sceneRight = static_cast<int>(width - 100 * GameSkin::calculateGeneralScale()) - 1;
        for (const int x : {0, sceneRight / 2, sceneRight}) {
            for (const int y : {0, height / 2, height - 1}) {
                // The underlay lets 46% of the scene through.
                EXPECT_NEAR(brightness(dark->getPixel32(x, y)), brightness(lit[i]->getPixel32(x, y)) * 0.46, 6)
                    << "at " << x << "," << y;
            }
        }
    }
}
