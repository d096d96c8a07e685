/*
 * Checks that a frame redrawn only where the scene changed is the same as one drawn from nothing.
 * One scene is altered step by step and painted on a target that keeps its pixels; after each step
 * a new target draws the same scene whole and the two are compared exactly. The regions that paint
 * returns show that little was redrawn. A second test compares a software frame with a snapshot of
 * the same tree, allowing small differences. In both, the tree goes to the renderer first, then
 * the target paints, and only then are pixels read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Snapshot.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDrawTarget.h"

namespace platform {
namespace {

// Large enough that a whole frame is drawn by several threads.
constexpr int WIDTH = 480, HEIGHT = 300;

// Every texel differs from its neighbours, alpha included, so that any
// shift of a sample shows.
std::shared_ptr<BitmapData> pattern(int width, int height, uint32_t seed) {
    auto data = std::make_shared<BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mixes both coordinates and the seed, so pictures with different seeds differ as
            // well. Unsigned arithmetic wraps on overflow, which the mixing relies on.
            uint32_t v = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ seed;
            v *= 2654435761u;
            // The top six bits add 0 to 63 to 0x60, so alpha runs from 0x60 to 0x9F. No texel is
            // opaque or invisible, and what lies beneath always shows through.
            data->setPixel32(x, y, (0x60u + (v >> 26)) << 24 | (v & 0xFFFFFF));
        }
    }
    return data;
}

// Draws at x and y inside the shape and leaves the shape's own position at 0. Setting X later is
// therefore an offset: a square drawn at 90 and given X 97.5 appears at 187.5.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

std::shared_ptr<Bitmap> picture(std::shared_ptr<BitmapData> data, double x, double y, bool smoothing = true) {
    auto bitmap = std::make_shared<Bitmap>(std::move(data));
    bitmap->setSmoothing(smoothing);
    bitmap->setX(x);
    bitmap->setY(y);
    return bitmap;
}

// Counts overlapping regions more than once, so the sum is never less than the area redrawn. The
// factor is widened first so that the product is worked out in 64 bits.
int64_t areaOf(const std::vector<SDL_Rect>& regions) {
    int64_t area = 0;
    for (const SDL_Rect& r : regions) area += int64_t(r.w) * r.h;
    return area;
}

// A scene of the kinds of things levels show, and the changes they go through.
struct Scene {
    Sprite root;
    std::shared_ptr<Bitmap> backdrop = picture(pattern(40, 30, 1), 0, 0);
    std::shared_ptr<Bitmap> drifting = picture(pattern(17, 13, 2), 20.25, 30.5);
    std::shared_ptr<Bitmap> turning = picture(pattern(20, 20, 3), 120, 20);
    std::shared_ptr<Bitmap> blocky = picture(pattern(6, 6, 4), 60, 100, false);
    std::shared_ptr<Shape> fading = rect(150, 100, 30, 20, 0x3080F0, 0.8);
    std::shared_ptr<Shape> adding = rect(90, 60, 24, 24, 0x402010);
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
    // The same data that the picture inside glowing shows. A step paints into it directly, so the
    // change must be noticed although no display object was touched.
    std::shared_ptr<BitmapData> flame = pattern(10, 14, 5);
    std::shared_ptr<Sprite> window = std::make_shared<Sprite>();
    std::shared_ptr<TextField> label = std::make_shared<TextField>();

    Scene() {
        // 40 * 12 = 480 and 30 * 10 = 300, so the picture is stretched over the whole frame.
        backdrop->setScaleX(WIDTH / 40.0);
        backdrop->setScaleY(HEIGHT / 30.0);
        // Opaque and as large as the frame, as a base for the translucent pictures above it.
        auto cover = rect(0, 0, WIDTH, HEIGHT, 0x202830);
        // The order of these calls sets the child indices, from the cover at 0 through blocky at 4
        // to the label at 9. The step that moves blocky to index 8 counts on this.
        root.addChild(cover);
        root.addChild(backdrop);
        root.addChild(drifting);
        turning->setRotation(17);
        turning->setScaleX(1.3);
        root.addChild(turning);
        blocky->setScaleX(3.5);
        blocky->setScaleY(2.25);
        root.addChild(blocky);
        root.addChild(fading);
        // An added colour depends on what lies below. Painting it again over its own result would
        // brighten it twice, so a redraw has to rebuild the pixels from the bottom.
        adding->setBlendMode(BlendMode::Add);
        root.addChild(adding);
        auto glow = std::make_shared<GlowFilter>();
        glow->color = 0xFFA020;
        // The glow reaches beyond the edges of the picture, so the area to redraw is larger than
        // the picture itself.
        glowing->setFilters({glow});
        glowing->addChild(picture(flame, 0, 0));
        glowing->setX(40);
        glowing->setY(90);
        root.addChild(glowing);
        // Shows 30 by 20 of a picture of 50 by 40. The later scroll to 7.5, 4 ends at 37.5, 24 and
        // so stays within it.
        window->setScrollRect(Rectangle{0, 0, 30, 20});
        window->addChild(picture(pattern(50, 40, 6), 0, 0));
        window->setX(160);
        window->setY(60);
        root.addChild(window);
        TextFormat format;
        format.size = 14;
        format.color = 0xFFFFFF;
        label->setFormat(format);
        label->setBoxSize(90, 22);
        label->setText("Tap to go on");
        label->setX(10.4);
        label->setY(120.6);
        root.addChild(label);
    }
};

// The frame of the scene as it is now, drawn whole by a fresh target.
std::vector<uint32_t> drawnWhole(const DisplayObject& root) {
    // A new target has no earlier frame to keep, so nothing in its result can be left over from a
    // previous step.
    render::SoftwareDrawTarget target(WIDTH, HEIGHT);
    render::Renderer renderer(target);
    renderer.drawTree(root, {});
    renderer.finishFrame();
    target.paint();
    return target.pixels();
}

// The pixels of both frames are worked out by the same arithmetic from the
// same inputs, blends included, so they must be equal, not merely close.
::testing::AssertionResult sameFrame(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected) {
    // Stops at the first difference and turns the index into a place: with a width of 480, index
    // 485 is pixel (5, 1).
    for (size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure() << "pixel (" << i % WIDTH << ", " << i / WIDTH << ") is " << std::hex
                                                 << actual[i] << ", drawn whole " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PartialRedrawTest, EveryFrameRedrawnWhereItChangedEqualsTheFrameDrawnWhole) {
    Scene scene;
    // Target and renderer live through all the steps, because the test is about what they carry
    // over from one frame to the next.
    render::SoftwareDrawTarget kept(WIDTH, HEIGHT);
    render::Renderer renderer(kept);
    // The steps build on each other and cannot be reordered freely: the picture that disappears
    // was moved to 83.1, 55.3 before and comes back at X 5.5 with the same Y.
    const struct Step {
        std::string name;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"a smoothed picture moves by a fraction of a pixel", [&] { scene.drifting->setX(21.62); }},
        {"it moves on, over the blended square", [&] { scene.drifting->setX(83.1); scene.drifting->setY(55.3); }},
        {"a fill fades", [&] { scene.fading->setAlpha(0.35); }},
        {"a glowing flame flickers", [&] { scene.glowing->setAlpha(0.55); }},
        {"the flame's picture changes", [&] { scene.flame->fillRect({2, 3, 5, 6}, 0xFFFFE080); }},
        {"the flame moves by a fraction", [&] { scene.glowing->setX(41.7); }},
        {"a rotated picture turns and grows", [&] { scene.turning->setRotation(29); scene.turning->setScaleY(1.15); }},
        {"an unsmoothed picture is scaled", [&] { scene.blocky->setScaleX(4.75); }},
        {"a picture disappears", [&] { scene.drifting->setVisible(false); }},
        {"it appears again elsewhere", [&] { scene.drifting->setVisible(true); scene.drifting->setX(5.5); }},
        {"the text changes", [&] { scene.label->setText("Tap again"); }},
        {"a colour offset brightens a picture", [&] {
             scene.turning->setColorTransform(ColorTransform{1, 0.5, 1, 1, 40, 0, -20, 0});
         }},
        {"an added square moves", [&] { scene.adding->setX(97.5); }},
        {"a clipped view scrolls", [&] { scene.window->setScrollRect(Rectangle{7.5, 4, 30, 20}); }},
        {"a picture comes to the top", [&] { scene.root.setChildIndex(scene.blocky.get(), 8); }},
        {"a fill is made opaque, the text scaled", [&] {
             scene.fading->setAlpha(1);
             scene.label->setScaleX(1.4);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        renderer.drawTree(scene.root, {});
        renderer.finishFrame();
        std::vector<SDL_Rect> regions = kept.paint();
        ASSERT_TRUE(sameFrame(kept.pixels(), drawnWhole(scene.root)));
        // The first frame has nothing to keep and may be drawn whole, so it is left out by its
        // address. For the others the limit is 480 * 300 / 2 = 72000 pixels.
        if (&step != &steps[0]) {
            EXPECT_LT(areaOf(regions), WIDTH * HEIGHT / 2) << "redrew most of the frame";
        }
        // Found by its name, so this text and the one in the table must stay the same.
        if (step.name == "nothing changed") {
            EXPECT_TRUE(regions.empty());
        }
    }
}

// The window's software frame shows what the snapshots (and the GL window)
// show: places, fills, blends and unscaled pictures alike.
TEST(PartialRedrawTest, FrameDrawnInSoftwareMatchesTheSnapshot) {
    Sprite root;
    root.addChild(rect(0, 0, 64, 48, 0x808080));
    root.addChild(picture(pattern(12, 10, 7), 3, 4, false));
    root.addChild(picture(pattern(12, 10, 8), 20, 4));
    // The edges fall between pixels, from 40.4 to 53.6 and from 5.6 to 15.3, so the partly covered
    // border pixels are compared too.
    root.addChild(rect(40.4, 5.6, 13.2, 9.7, 0xC04020, 0.6));
    auto added = rect(8, 25, 20, 12, 0x305070);
    added->setBlendMode(BlendMode::Add);
    root.addChild(added);
    auto multiplied = rect(34, 25, 20, 12, 0x80C0FF);
    multiplied->setBlendMode(BlendMode::Multiply);
    root.addChild(multiplied);
    auto snapshot = renderToBitmapData(root, 64, 48);
    render::SoftwareDrawTarget target(64, 48);
    render::Renderer renderer(target);
    renderer.drawTree(root, {});
    target.paint();
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint32_t actual = target.pixels()[size_t(y) * 64 + x], expected = snapshot->getPixel32(x, y);
            // Compares red, green and blue but not alpha. A difference of 2 is allowed in each,
            // unlike the exact match above, because the snapshot is made by a separate call and
            // not by this target.
            for (int shift : {16, 8, 0}) {
                int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
                ASSERT_LE(std::abs(a - e), 2) << x << ", " << y << ": " << std::hex << actual << " vs " << expected;
            }
        }
    }
}

}  // namespace
}  // namespace platform
