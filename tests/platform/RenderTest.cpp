/*
 * Builds small display trees in memory, draws them, and compares chosen pixels of the result with
 * expected colours. Most tests draw once with renderToBitmapData. Those about what a renderer
 * keeps from one drawing to the next hold a single Renderer over a single Canvas, and mostly go
 * through drawFrame, so that later drawings meet the state left by earlier ones. Fills take
 * 0xRRGGBB with a separate alpha, while bitmaps and result pixels are 0xAARRGGBB, so opaque red is
 * 0xFF0000 in the one and 0xFFFF0000 in the other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Snapshot.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Largest accepted difference in one channel, on the scale 0 to 255. It absorbs rounding in
// blending: an expected 0x80 accepts 0x7C to 0x84.
constexpr int TOLERANCE = 4;

::testing::AssertionResult colorNear(const BitmapData& image, int x, int y, uint32_t expected) {
    uint32_t actual = image.getPixel32(x, y);
    // Alpha, red, green and blue are compared one by one. As whole numbers, a difference of 1 in
    // red would count as 65536.
    for (int shift : {24, 16, 8, 0}) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > TOLERANCE) {
            // The coordinates are streamed before std::hex and so print in decimal, the two
            // colours after it in hexadecimal.
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected about " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// The offset x, y is part of the drawn geometry, and the shape's own position stays at its
// default. A test can therefore move, scale or rotate the shape separately.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

std::shared_ptr<BitmapData> solid(int w, int h, uint32_t argb) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

// The 2x2 bitmap scaled by 4 spans 10 to 18 on both axes, so each source pixel becomes a 4x4
// block. Target pixel 16 has its centre at 16.5, which is (16.5 - 10) / 4 = 1.625 in the source,
// hence source pixel 1. Pixel 18 is the first one outside.
TEST(RenderTest, BitmapIsDrawnAtItsPlaceAndScaledWithoutSmoothing) {
    auto data = solid(2, 2, 0xFFFF0000);
    data->setPixel32(1, 1, 0xFF0000FF);
    Sprite root;
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(10);
    bitmap->setY(10);
    bitmap->setScaleX(4);
    bitmap->setScaleY(4);
    root.addChild(bitmap);
    auto image = renderToBitmapData(root, 32, 32);
    EXPECT_TRUE(colorNear(*image, 11, 11, 0xFFFF0000));
    EXPECT_TRUE(colorNear(*image, 16, 16, 0xFF0000FF));
    EXPECT_TRUE(colorNear(*image, 17, 11, 0xFFFF0000));
    EXPECT_TRUE(colorNear(*image, 5, 5, 0x00000000));
    EXPECT_TRUE(colorNear(*image, 17, 17, 0xFF0000FF));
    EXPECT_TRUE(colorNear(*image, 18, 18, 0x00000000));
}

// A pixel is covered when its centre lies inside the transformed picture or
// fill, also when an edge falls between pixels or the picture is flipped.
TEST(RenderTest, BitmapAndRectangleCoverEveryPixelWhoseCentreLiesInsideThem) {
    // The first case spans 87.5 to 87.5 + 112.5 = 200. The centre of pixel 87 is exactly 87.5, so
    // a centre on the near edge counts as covered. The flipped case runs from 200 down to 87.5 and
    // must give the same pixels. In the last case the span is 20.4 to 53.7, which holds the
    // centres 20.5 and 53.5 but not 54.5.
    const struct {
        double position, scale;  // of a 100 px square, on both axes
        int first, last;         // the covered pixel columns and rows
    } cases[] = {
        {87.5, 1.125, 87, 199},  // up to the target's last column
        {10.25, 1, 10, 109},     // edges before the pixel centres
        {10.75, 1, 11, 110},     // edges after the pixel centres
        {200, -1.125, 87, 199},  // flipped onto the same span
        {20.4, 0.333, 20, 53},
    };
    for (const auto& c : cases) {
        // A fill and a bitmap of the same size and transform must cover exactly the same pixels,
        // so both run through the same table.
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(std::to_string(c.position) + " x" + std::to_string(c.scale) +
                         (filled ? " fill" : " bitmap"));
            Sprite root;
            // The explicit DisplayObjectPtr gives the conditional a common type, since pointers to
            // Shape and to Bitmap do not convert into each other.
            DisplayObjectPtr picture = filled ? DisplayObjectPtr(rect(0, 0, 100, 100, 0xFF0000))
                                              : std::make_shared<Bitmap>(solid(100, 100, 0xFFFF0000));
            picture->setX(c.position);
            picture->setY(c.position);
            picture->setScaleX(c.scale);
            picture->setScaleY(c.scale);
            root.addChild(picture);
            auto image = renderToBitmapData(root, 200, 200);
            // Probing along the middle row and column tests one edge at a time, away from the
            // corners. For 87 to 199 the middle is 143.
            const int middle = (c.first + c.last) / 2;
            for (int at : {c.first, c.last}) {
                EXPECT_TRUE(colorNear(*image, at, middle, 0xFFFF0000));
                EXPECT_TRUE(colorNear(*image, middle, at, 0xFFFF0000));
            }
            for (int at : {c.first - 1, c.last + 1}) {
                // A square that reaches column 199 has no neighbour at 200 inside the image, so
                // that probe is left out.
                if (at < 0 || at >= 200) continue;
                EXPECT_TRUE(colorNear(*image, at, middle, 0x00000000));
                EXPECT_TRUE(colorNear(*image, middle, at, 0x00000000));
            }
        }
    }
}

// The points are x, y pairs, and the edge from (0, 20) back to (0, 0) is implied. Filling the
// bounding box instead would paint (15, 5), which lies in the notch at x 10 to 20, y 0 to 10.
TEST(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    Shape shape;
    shape.graphics().beginFill(0x00FF00);
    // An L: the top right quarter is the notch.
    shape.graphics().drawPolygon({0, 0, 10, 0, 10, 10, 20, 10, 20, 20, 0, 20});
    auto image = renderToBitmapData(shape, 24, 24);
    EXPECT_TRUE(colorNear(*image, 5, 5, 0xFF00FF00));
    EXPECT_TRUE(colorNear(*image, 15, 15, 0xFF00FF00));
    EXPECT_TRUE(colorNear(*image, 5, 15, 0xFF00FF00));
    EXPECT_TRUE(colorNear(*image, 15, 5, 0x00000000));
}

// Worked per channel over a base of 0x80: Add gives 0x80 + 0x40 = 0xC0, Multiply gives 128 * 128 /
// 255 = 64, which is 0x40, and Add with 0xC0 exceeds 255 and must stop at 0xFF rather than wrap
// round.
TEST(RenderTest, BlendModesCombineWithWhatIsBelow) {
    struct Case {
        BlendMode mode;
        uint32_t top;
        uint32_t expected;
    };
    for (const Case& c :
         {Case{BlendMode::Normal, 0x204060, 0xFF204060}, Case{BlendMode::Add, 0x404040, 0xFFC0C0C0},
          Case{BlendMode::Multiply, 0x808080, 0xFF404040}, Case{BlendMode::Add, 0xC0C0C0, 0xFFFFFFFF}}) {
        Sprite root;
        root.addChild(rect(0, 0, 16, 16, 0x808080));
        auto top = rect(4, 4, 8, 8, c.top);
        top->setBlendMode(c.mode);
        root.addChild(top);
        auto image = renderToBitmapData(root, 16, 16);
        EXPECT_TRUE(colorNear(*image, 8, 8, c.expected)) << static_cast<int>(c.mode);
        // The top square spans 4 to 12, so this pixel shows that blending leaves the base alone
        // outside it.
        EXPECT_TRUE(colorNear(*image, 1, 1, 0xFF808080));
    }
}

// The mode is set on a group that has no graphics of its own, and the child keeps its default
// mode. If the group's mode were not handed down, the child would simply replace the base and give
// 0x40 instead of 0x80 + 0x40 = 0xC0.
TEST(RenderTest, BlendModeOfAContainerReachesItsChildren) {
    Sprite root;
    root.addChild(rect(0, 0, 16, 16, 0x808080));
    auto group = std::make_shared<Sprite>();
    group->setBlendMode(BlendMode::Add);
    group->addChild(rect(0, 0, 16, 16, 0x404040));
    root.addChild(group);
    auto image = renderToBitmapData(root, 16, 16);
    EXPECT_TRUE(colorNear(*image, 8, 8, 0xFFC0C0C0));
}

// With y pointing down, a turn by 90 degrees sends (x, y) to (-y, x). The 20x4 arm then spans x -4
// to 0 and y 0 to 20, and after the move by 20 it covers x 16 to 20.
TEST(RenderTest, RotatedSpriteTurnsItsContentAboutItsOrigin) {
    Sprite root;
    auto arm = std::make_shared<Sprite>();
    arm->graphics().beginFill(0xFFFFFF);
    arm->graphics().drawRect(0, 0, 20, 4);
    arm->setX(20);
    arm->setRotation(90);
    root.addChild(arm);
    auto image = renderToBitmapData(root, 32, 32);
    // Turned clockwise, the arm hangs down from (20, 0) to the left of x = 20.
    EXPECT_TRUE(colorNear(*image, 18, 10, 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(*image, 10, 2, 0x00000000));
    EXPECT_TRUE(colorNear(*image, 22, 10, 0x00000000));
}

TEST(RenderTest, RotatedBitmapInsideScaledSpriteFollowsBothTransforms) {
    Sprite root;
    auto holder = std::make_shared<Sprite>();
    holder->setScaleX(2);
    holder->setScaleY(2);
    auto bitmap = std::make_shared<Bitmap>(solid(8, 2, 0xFFFF0000));
    // This position is in the holder's units, so the holder's scale of 2 puts the bitmap's origin
    // at x = 20 on the target. The rotation applies first, about the bitmap's own origin.
    bitmap->setX(10);
    bitmap->setRotation(90);
    holder->addChild(bitmap);
    root.addChild(holder);
    auto image = renderToBitmapData(root, 32, 32);
    // The 8x2 bar turns into 2x8 at x 8..10, then doubles to x 16..20, y 0..16.
    EXPECT_TRUE(colorNear(*image, 18, 8, 0xFFFF0000));
    EXPECT_TRUE(colorNear(*image, 18, 18, 0x00000000));
    EXPECT_TRUE(colorNear(*image, 22, 8, 0x00000000));
}

// The inner shape ends up with 0.5 * 0.5 = 0.25 of white over opaque black, and 255 * 0.25 is
// about 0x40. The hidden shape would have lightened x 8 to 16, so black at x = 12 shows that it
// was skipped.
TEST(RenderTest, AlphaMultipliesDownTheTreeAndInvisibleObjectsAreSkipped) {
    Sprite root;
    root.addChild(rect(0, 0, 16, 16, 0x000000));
    auto outer = std::make_shared<Sprite>();
    outer->setAlpha(0.5);
    auto inner = rect(0, 0, 8, 16, 0xFFFFFF);
    inner->setAlpha(0.5);
    outer->addChild(inner);
    auto hidden = rect(8, 0, 8, 16, 0xFFFFFF);
    hidden->setVisible(false);
    outer->addChild(hidden);
    root.addChild(outer);
    auto image = renderToBitmapData(root, 16, 16);
    EXPECT_TRUE(colorNear(*image, 4, 8, 0xFF404040));
    EXPECT_TRUE(colorNear(*image, 12, 8, 0xFF000000));
}

// A picture drawn low in the tree on behalf of an object higher up.
TEST(RenderTest, AnObjectWithALeaderIsDrawnOnlyWhileItsLeaderIsShownAndWithItsAlpha) {
    Sprite root;
    // The picture gets its place in the drawing order from this branch, while its leader sits in
    // another one. The link between them is made by setLeader alone.
    auto below = std::make_shared<Sprite>();
    below->addChild(rect(0, 0, 16, 16, 0x000000));
    auto picture = rect(0, 0, 8, 16, 0xFFFFFF);
    below->addChild(picture);
    root.addChild(below);
    auto holder = std::make_shared<Sprite>();
    auto leader = std::make_shared<Sprite>();
    holder->addChild(leader);
    root.addChild(holder);
    picture->setLeader(leader);

    // Reads the exact pixel, without tolerance. A picture that is not drawn leaves the opaque
    // black below it untouched, so even a faint trace would fail the comparison.
    const auto drawn = [&root] { return renderToBitmapData(root, 16, 16)->getPixel32(4, 8); };
    EXPECT_TRUE(colorNear(*renderToBitmapData(root, 16, 16), 4, 8, 0xFFFFFFFF));
    // The picture's own alpha stays at 1. It takes over the leader's alpha as multiplied up the
    // tree, 0.5 * 0.5 = 0.25, which gives 0x40 in white over black.
    leader->setAlpha(0.5);
    holder->setAlpha(0.5);
    EXPECT_TRUE(colorNear(*renderToBitmapData(root, 16, 16), 4, 8, 0xFF404040)) << "the leader's and its holder's";
    holder->setVisible(false);
    EXPECT_EQ(drawn(), 0xFF000000u) << "the leader's holder is hidden";
    holder->setVisible(true);
    leader->setVisible(false);
    EXPECT_EQ(drawn(), 0xFF000000u) << "the leader is hidden";
    leader->setVisible(true);
    // The local pointer still owns the leader here, so this step is about a living leader that no
    // longer hangs under the drawn root.
    holder->removeChild(leader);
    EXPECT_EQ(drawn(), 0xFF000000u) << "the leader has left the tree";
    holder->addChild(leader);
    // Both alphas are still 0.5, so the picture returns as dark grey rather than white, and the
    // check asks only that it is not black.
    EXPECT_NE(drawn(), 0xFF000000u);
    // Drops the test's own reference and then the one held by the holder, so that neither keeps
    // the leader alive.
    leader.reset();
    holder->removeChildren();
    EXPECT_EQ(drawn(), 0xFF000000u) << "the leader is gone";
}

// A picture shown while an object elsewhere, in no tree of its own, is shown or hidden.
TEST(RenderTest, AnObjectLedWhileItsLeaderIsShownOrHiddenTakesTheLeadersShareOfItsFullAlpha) {
    struct Case {
        DisplayObject::Lead lead;
        bool leaderVisible;
        double leaderAlpha;
        uint32_t drawn;
    };
    // The leader's share is its alpha divided by the full alpha of 0.5, or 0 when it is invisible.
    // WhileShown draws the picture with that share, WhileHidden with 1 minus it. At alpha 0.25 the
    // share is 0.5 and both leads give white at half strength over black, 0x80.
    const Case cases[] = {
        {DisplayObject::Lead::WhileShown, true, 0.5, 0xFFFFFFFF},   // 0.5 is its full alpha
        {DisplayObject::Lead::WhileShown, true, 0.25, 0xFF808080},  // half way through a fade
        {DisplayObject::Lead::WhileShown, false, 0.5, 0xFF000000},
        {DisplayObject::Lead::WhileHidden, true, 0.5, 0xFF000000},
        {DisplayObject::Lead::WhileHidden, true, 0.25, 0xFF808080},
        {DisplayObject::Lead::WhileHidden, false, 0.5, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        Sprite root;
        root.addChild(rect(0, 0, 16, 16, 0x000000));
        auto picture = rect(0, 0, 16, 16, 0xFFFFFF);
        root.addChild(picture);
        auto leader = std::make_shared<Sprite>();
        // The leader is never added to the root. With a lead of this kind its own visibility and
        // alpha decide, whereas in the preceding test a leader outside the tree hides the picture.
        picture->setLeader(leader, c.lead, 0.5);
        // Taken after setLeader, so the difference checked below can come only from the leader's
        // setters. No setter of the picture itself is called in between.
        const uint64_t before = picture->version();
        leader->setVisible(c.leaderVisible);
        leader->setAlpha(c.leaderAlpha);
        EXPECT_NE(picture->version(), before) << "a change of the leader's showing marks the picture";
        EXPECT_TRUE(colorNear(*renderToBitmapData(root, 16, 16), 8, 8, c.drawn))
            << "lead " << int(c.lead) << " visible " << c.leaderVisible << " alpha " << c.leaderAlpha;
    }
    auto picture = rect(0, 0, 16, 16, 0xFFFFFF);
    // The leader is a temporary, whose own pointer ends with this statement. A hidden leader would
    // show the picture at full strength under WhileHidden, yet for a leader that is gone the
    // expected alpha is 0.
    picture->setLeader(std::make_shared<Sprite>(), DisplayObject::Lead::WhileHidden);
    EXPECT_EQ(picture->leaderAlpha(), 0) << "a leader that is gone shows nothing";
}

// The colour channels must stay 0 as well: colorNear would reject 0x00FF0000, although it is just
// as invisible.
TEST(RenderTest, ZeroAlphaFillDrawsNothing) {
    Sprite root;
    root.addChild(rect(0, 0, 8, 8, 0xFF0000, 0));
    auto image = renderToBitmapData(root, 8, 8);
    EXPECT_TRUE(colorNear(*image, 4, 4, 0x00000000));
}

// The window's corner (10, 10) moves to the view's origin, which lies at (2, 2), so content at p
// lands at p - 8 and the window covers 2 to 10. The blue square at 10 to 14 lands at 2 to 6. Pixel
// (12, 12) would show red content from (20, 20) and pixel (1, 1) from (9, 9), but both lie outside
// the window and are clipped.
TEST(RenderTest, ScrollRectShowsItsWindowAtTheOriginAndClips) {
    Sprite root;
    auto view = std::make_shared<Sprite>();
    view->addChild(rect(0, 0, 40, 40, 0xFF0000));
    view->addChild(rect(10, 10, 4, 4, 0x0000FF));
    view->setScrollRect(Rectangle{10, 10, 8, 8});
    view->setX(2);
    view->setY(2);
    root.addChild(view);
    auto image = renderToBitmapData(root, 32, 32);
    EXPECT_TRUE(colorNear(*image, 3, 3, 0xFF0000FF));
    EXPECT_TRUE(colorNear(*image, 8, 8, 0xFFFF0000));
    EXPECT_TRUE(colorNear(*image, 12, 12, 0x00000000));
    EXPECT_TRUE(colorNear(*image, 1, 1, 0x00000000));
}

TEST(RenderTest, ColorTransformChangesBitmapsAndFills) {
    struct Case {
        ColorTransform transform;
        uint32_t source;
        uint32_t expected;
    };
    // Each channel becomes value * multiplier + offset. Without red, white turns into 0x00FFFF; an
    // offset of 255 lifts red from 0 to 0xFF; a green multiplier of 2 takes 0x40 to 0x80, so a
    // transform can brighten as well as darken.
    ColorTransform noRed;
    noRed.redMultiplier = 0;
    ColorTransform redOffset;
    redOffset.redOffset = 255;
    ColorTransform brighter;
    brighter.greenMultiplier = 2;
    for (const Case& c : {Case{noRed, 0xFFFFFFFF, 0xFF00FFFF}, Case{redOffset, 0xFF000000, 0xFFFF0000},
                          Case{brighter, 0xFF004000, 0xFF008000}}) {
        Sprite root;
        auto bitmap = std::make_shared<Bitmap>(solid(4, 4, c.source));
        bitmap->setColorTransform(c.transform);
        root.addChild(bitmap);
        // The fill takes no alpha in its colour, so the top byte is masked off. The shape lies
        // right beside the bitmap, at x 4 to 8, and must come out in the same colour.
        auto shape = rect(4, 0, 4, 4, c.source & 0xFFFFFF);
        shape->setColorTransform(c.transform);
        root.addChild(shape);
        auto image = renderToBitmapData(root, 8, 4);
        EXPECT_TRUE(colorNear(*image, 1, 1, c.expected));
        EXPECT_TRUE(colorNear(*image, 5, 1, c.expected));
    }
}

// 64 is 0x40, added to each colour channel: 0x10, 0x20 and 0x30 become 0x50, 0x60 and 0x70, while
// alpha stays full.
TEST(RenderTest, BrightenFilterAddsToEveryChannel) {
    Sprite root;
    auto shape = rect(0, 0, 4, 4, 0x102030);
    shape->setFilters({ColorMatrixFilter::brighten(64)});
    root.addChild(shape);
    auto image = renderToBitmapData(root, 4, 4);
    EXPECT_TRUE(colorNear(*image, 2, 2, 0xFF506070));
}

TEST(RenderTest, GlowAndShadowPaintAroundTheShape) {
    auto glow = std::make_shared<GlowFilter>();
    glow->color = 0xFF0000;
    auto shadow = std::make_shared<DropShadowFilter>();
    shadow->distance = 6;
    shadow->angleDegrees = 0;
    // Without blur the shadow is a sharp copy moved 6 to the right, from x 12 to 20 to x 18 to 26,
    // so the probe at x = 21 lies in the shadow but outside the image.
    shadow->blurX = shadow->blurY = 0;
    for (const FilterList& filters : {FilterList{glow}, FilterList{shadow}}) {
        Sprite root;
        auto bitmap = std::make_shared<Bitmap>(solid(8, 8, 0xFFFFFFFF));
        bitmap->setX(12);
        bitmap->setY(12);
        bitmap->setFilters(filters);
        root.addChild(bitmap);
        auto image = renderToBitmapData(root, 32, 32);
        EXPECT_TRUE(colorNear(*image, 15, 15, 0xFFFFFFFF));
        EXPECT_TRUE(colorNear(*image, 2, 2, 0x00000000));
        uint32_t beside = image->getPixel32(21, 15);
        // The bounds are loose because a glow fades with distance. They ask only for something
        // clearly visible beside the image that is not white.
        EXPECT_GT(beside >> 24, 0x20u);
        EXPECT_LT(beside & 0xFF, 0x20u);  // red glow or black shadow, not the white image
    }
}

TEST(RenderTest, GradientBevelLightsOneEdgeAndDarkensTheOther) {
    Sprite root;
    auto shape = rect(4, 4, 24, 24, 0x808080);
    shape->setFilters({std::make_shared<GradientBevelFilter>()});
    root.addChild(shape);
    auto image = renderToBitmapData(root, 32, 32);
    // The square spans 4 to 28, so these points lie just inside its top left corner, just inside
    // its bottom right corner and at its middle. On a grey base the blue byte can stand for
    // brightness: it must rise from 0x80 above 0xA0, fall below 0x60, or stay.
    uint32_t lit = image->getPixel32(5, 5), shaded = image->getPixel32(26, 26), middle = image->getPixel32(16, 16);
    EXPECT_GT(lit & 0xFF, 0xA0u);
    EXPECT_LT(shaded & 0xFF, 0x60u);
    EXPECT_TRUE(colorNear(*image, 16, 16, 0xFF808080)) << std::hex << middle;
}

TEST(RenderTest, TextFieldDrawsGlyphsInsideItsBox) {
    Sprite root;
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = 20;
    format.color = 0x000000;
    field->setFormat(format);
    // The count below looks only at the blue byte, and a transparent pixel would read as 0 there,
    // like black text. The opaque white background makes a low value mean a glyph.
    field->setBackground(true);
    field->setBackgroundColor(0xFFFFFF);
    field->setBoxSize(60, 30);
    field->setText("HH");
    field->setX(2);
    field->setY(2);
    root.addChild(field);
    auto image = renderToBitmapData(root, 64, 34);
    int dark = 0;
    // The bounds are the field's box, 60x30 at (2, 2). Each comparison adds 0 or 1.
    for (int y = 2; y < 32; ++y) {
        for (int x = 2; x < 62; ++x) dark += (image->getPixel32(x, y) & 0xFF) < 0x40;
    }
    // A low limit, since the exact number of dark pixels depends on the font and on how its edges
    // are smoothed.
    EXPECT_GT(dark, 30);
    EXPECT_TRUE(colorNear(*image, 58, 28, 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(*image, 0, 0, 0x00000000));
}

TEST(RenderTest, DrawReplacesTheSourceTransformAndBlendsOverExistingPixels) {
    BitmapData target(16, 16, false, 0xFFFFFFFF);
    auto shape = rect(0, 0, 4, 4, 0x000000, 0.5);
    shape->setX(100);
    shape->setAlpha(0.1);
    // The matrix takes the place of the shape's own transform, so x = 100, far outside the target,
    // does not count and the square lands at 6 to 10. The shape's alpha of 0.1 is ignored too: the
    // fill's 0.5 alone turns white into 0x80, where both together would leave about 0xF2.
    target.draw(*shape, Matrix{1, 0, 0, 1, 6, 6});
    EXPECT_TRUE(colorNear(target, 7, 7, 0xFF808080));
    EXPECT_TRUE(colorNear(target, 2, 2, 0xFFFFFFFF));
}

TEST(RenderTest, ChangedImageDataIsUploadedAgain) {
    render::Canvas canvas(4, 4);
    // Declared after the canvas whose SDL renderer it draws with, and therefore destroyed before
    // it.
    render::Renderer renderer(canvas.renderer());
    auto data = solid(4, 4, 0xFFFF0000);
    Bitmap bitmap(data);
    renderer.drawTree(bitmap, {});
    // Changes the pixels behind the same Bitmap and BitmapData objects, so neither pointer tells
    // the renderer that its earlier texture is out of date. No finishFrame comes between the two
    // drawings.
    data->fillRect({0, 0, 4, 4}, 0xFF00FF00);
    renderer.drawTree(bitmap, {});
    auto image = canvas.toBitmapData();
    EXPECT_TRUE(colorNear(*image, 2, 2, 0xFF00FF00));
}

// Draws a frame over a cleared canvas with a renderer that lives across frames.
std::shared_ptr<BitmapData> drawFrame(render::Renderer& renderer, render::Canvas& canvas, const DisplayObject& root) {
    // SDL_RenderClear fills with the current draw colour, so that is set to transparent black
    // first. Removing the clip rectangle keeps one left by an earlier frame from cutting this one.
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 0);
    SDL_RenderSetClipRect(canvas.renderer(), nullptr);
    SDL_RenderClear(canvas.renderer());
    renderer.drawTree(root, {});
    renderer.finishFrame();
    return canvas.toBitmapData();
}

TEST(RenderTest, KeptFilteredPictureFollowsEveryChangeOfItsContentAndPlace) {
    render::Canvas canvas(40, 40);
    render::Renderer renderer(canvas.renderer());
    Sprite root;
    auto glowing = std::make_shared<Sprite>();
    glowing->setFilters({std::make_shared<GlowFilter>()});
    auto data = solid(8, 8, 0xFFFFFFFF);
    auto bitmap = std::make_shared<Bitmap>(data);
    glowing->addChild(bitmap);
    glowing->setX(10);
    glowing->setY(10);
    root.addChild(glowing);
    EXPECT_TRUE(colorNear(*drawFrame(renderer, canvas, root), 14, 14, 0xFFFFFFFF));

    // Only the pixels change and no display object is touched, yet the filtered picture of the
    // container two levels up has to be made anew.
    data->fillRect({0, 0, 8, 8}, 0xFF00FF00);
    EXPECT_TRUE(colorNear(*drawFrame(renderer, canvas, root), 14, 14, 0xFF00FF00));

    // The bitmap now spans 14 to 22 on the target. Glow may still reach x = 11, so the check there
    // asks only that it is no longer the bitmap's green.
    bitmap->setX(4);
    auto moved = drawFrame(renderer, canvas, root);
    EXPECT_TRUE(colorNear(*moved, 19, 14, 0xFF00FF00));
    EXPECT_FALSE(colorNear(*moved, 11, 14, 0xFF00FF00));

    // Moves the container and leaves its content alone. The bitmap's span becomes 20 + 4 = 24 to
    // 32, so a copy left at the old place would show at x = 19.
    glowing->setX(20);
    auto shifted = drawFrame(renderer, canvas, root);
    EXPECT_TRUE(colorNear(*shifted, 29, 14, 0xFF00FF00));
    EXPECT_FALSE(colorNear(*shifted, 19, 14, 0xFF00FF00));

    // Over the transparent canvas the result has alpha 0x80 and green still at 0xFF, so the image
    // read back holds colours that are not multiplied by alpha.
    glowing->setAlpha(0.5);
    EXPECT_TRUE(colorNear(*drawFrame(renderer, canvas, root), 29, 14, 0x8000FF00));
}

TEST(RenderTest, PictureLeftOutOfAFrameIsDrawnAsItIsWhenItReturns) {
    render::Canvas canvas(4, 4);
    render::Renderer renderer(canvas.renderer());
    Sprite root;
    auto data = solid(4, 4, 0xFFFF0000);
    auto plain = std::make_shared<Bitmap>(data);
    auto tinted = std::make_shared<Bitmap>(data);
    // Red off, blue full: an offset, so the tint is worked into a texture of its own.
    tinted->setColorTransform(ColorTransform{0, 1, 1, 1, 0, 0, 255, 0});
    auto other = std::make_shared<Bitmap>(solid(4, 4, 0xFFFFFFFF));
    for (const auto& child : {plain, tinted, other}) root.addChild(child);
    // Shows one of three stacked pictures and hides the others, so whatever the renderer keeps for
    // a hidden one goes unused for that frame.
    const auto show = [&](const std::shared_ptr<Bitmap>& shown) {
        for (const auto& child : {plain, tinted, other}) child->setVisible(child == shown);
        return drawFrame(renderer, canvas, root);
    };
    EXPECT_TRUE(colorNear(*show(plain), 2, 2, 0xFFFF0000));
    EXPECT_TRUE(colorNear(*show(tinted), 2, 2, 0xFF0000FF));
    EXPECT_TRUE(colorNear(*show(other), 2, 2, 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(*show(plain), 2, 2, 0xFFFF0000)) << "returned unchanged";
    show(other);
    // Both plain and tinted use this data, and neither was in the last frame. Each must notice the
    // change on its return, tinted with the new green plus its blue offset, 0x00FFFF.
    data->fillRect({0, 0, 4, 4}, 0xFF00FF00);
    EXPECT_TRUE(colorNear(*show(plain), 2, 2, 0xFF00FF00)) << "changed while left out";
    EXPECT_TRUE(colorNear(*show(tinted), 2, 2, 0xFF00FFFF)) << "tinted, changed while left out";
}

struct CoverCase {
    std::string name;
    std::function<void(Bitmap&)> change;
    uint32_t expected;  // at (2, 2), over a red lower picture
};

// Blue lies over red, and red may be left out only where it cannot show. At half alpha the mix is
// 0x800080, whether the whole picture or just the probed pixel is translucent. Moved by 4, the top
// no longer reaches (2, 2), and Add needs the red to make 0xFF00FF.
TEST(RenderTest, OnlyAnOpaquePictureOverTheWholeTargetHidesWhatLiesBelow) {
    const std::vector<CoverCase> cases = {
        {"opaque", [](Bitmap&) {}, 0xFF0000FF},
        {"faded", [](Bitmap& top) { top.setAlpha(0.5); }, 0xFF800080},
        {"translucent pixel", [](Bitmap& top) { top.bitmapData()->setPixel32(2, 2, 0x800000FF); }, 0xFF800080},
        {"too small", [](Bitmap& top) { top.setX(4); }, 0xFFFF0000},
        {"added", [](Bitmap& top) { top.setBlendMode(BlendMode::Add); }, 0xFFFF00FF},
    };
    for (const CoverCase& c : cases) {
        Sprite root;
        root.addChild(std::make_shared<Bitmap>(solid(16, 16, 0xFFFF0000)));
        auto top = std::make_shared<Bitmap>(solid(16, 16, 0xFF0000FF));
        root.addChild(top);
        // Applied once the picture is in the tree and complete. The pictures are built anew for
        // each case, so no change carries over.
        c.change(*top);
        EXPECT_TRUE(colorNear(*renderToBitmapData(root, 16, 16), 2, 2, c.expected)) << c.name;
    }
}

}  // namespace
}  // namespace platform
