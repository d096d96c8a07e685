/*
 * Dresses and places the views of a level: scene, inventory, dialog, buttons and level badge. The
 * constructor binds object paths to skin functions through registerHook. A function that needs
 * more than the base display object checks the type first and leaves other objects alone.
 * Positions and scales come from Configuration at the moment a hook runs, through
 * calculateGeneralScale and usableHeight, which leaves out the reserved ad strip. _pulses holds
 * the animations that vary an object's alpha with the clock.
 */
#include "game/GameSkin.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/EmbeddedImages.h"
#include "core/Configuration.h"
#include "escapes/SceneStack.h"
#include "export/objects/IFlippable.h"
#include "language/Language.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace {

using platform::BitmapData;
using platform::DisplayObjectPtr;

// Sizes in unscaled layout units, turned into screen pixels by the general scale. CONTENT_WIDTH
// and CONTENT_HEIGHT span the whole area from which fitScene and skinInventory cut what is shown.
constexpr double GAME_WIDTH = 960;
constexpr double GAME_HEIGHT = 640;
constexpr double CONTENT_WIDTH = 1036;
constexpr double CONTENT_HEIGHT = 720;
constexpr double STRIP_WIDTH = 100;
constexpr double RESERVED_AD_HEIGHT = 100;
constexpr double MENU_BUTTON_RIGHT = 186;
constexpr double VIDEO_BUTTON_RIGHT = 267;
constexpr uint32_t ITEM_HIT_COLOR = 0x44FFFF;
constexpr uint32_t DIALOG_TEXT_COLOR = 0xAEAF99;
constexpr uint32_t DIALOG_CONTINUE_COLOR = 0xCCCCCC;

// Between 0.5 and 1, one period in about 1.26 s.
double pulseAlpha(double nowMs) { return std::sin(nowMs * 0.001 * 5) * 0.25 + 0.75; }

uint32_t argb(double alpha, uint32_t rgb) {
    // Clamping comes first: an alpha of 1.2 would give 306, whose top bit is lost in the shift,
    // leaving 50. An alpha of 0.5 gives 128.
    const auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return a << 24 | (rgb & 0xFFFFFF);
}

// The skin's pictures are drawn once; as with an embedded image, every
// bitmap gets image data of its own.
template <std::shared_ptr<BitmapData> (*draw)()>
std::shared_ptr<BitmapData> picture() {
    // The template has one static per draw function, so the pixel loops run on the first call
    // only.
    static const std::shared_ptr<const BitmapData> drawn = draw();
    // InteractiveSprite::dispose releases the image data of its bitmap children. With a shared
    // picture, one disposed sprite would take the image from all others.
    return drawn->clone();
}

// Placeholder art: a soft warm glow, brightest in the middle.
std::shared_ptr<BitmapData> FocusPoint_png() {
    auto data = std::make_shared<BitmapData>(100, 100, true, 0);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Measured from the pixel's centre: r is near 0 in the middle, 1 at a distance of 50
            // and above 1 in the corners, which stay transparent.
            const double r = std::hypot(x + 0.5 - 50, y + 0.5 - 50) / 50;
            // A ring that peaks at r 0.62 and fades to nothing 0.12 to either side: r 0.56 and
            // 0.68 both give 0.5.
            const double ring = std::max(0.0, 1 - std::abs(r - 0.62) / 0.12);
            const double core = std::pow(std::max(0.0, 1 - r), 2);
            // At r 0.62 the core adds about 0.13 to the ring's 0.8, so the ring reaches about
            // 0.93, while the middle stays just below 0.9.
            data->setPixel32(x, y, argb(std::min(1.0, core * 0.9 + ring * 0.8), 0xFFF0B0));
        }
    }
    return data;
}

// The back button's picture (compiled into the game from content/pictures/) with its mask applied.
std::shared_ptr<BitmapData> maskedBackButton() {
    const auto masked = EmbeddedImages::masked("BackButton_png", "BackButton_mask_png");
    return masked ? masked->clone() : nullptr;
}

// Placeholder art: a dark rounded panel with a golden edge.
std::shared_ptr<BitmapData> DialogBackground_png() {
    constexpr int width = 429, height = 156;
    constexpr double corner = 18, edge = 3;
    auto data = std::make_shared<BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance inside the rounded rectangle's outline.
            const double cx = std::clamp(x + 0.5, corner, width - corner);
            const double cy = std::clamp(y + 0.5, corner, height - corner);
            // (cx, cy) is the nearest point of an inner rectangle set 18 in from the edges, so
            // inside is the depth below the outline, at most 18. The pixel at (0, 78) has depth 18
            // - 17.5 = 0.5; the corner pixel (0, 0) gets about -6.7 and is skipped.
            const double inside = corner - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (inside <= 0) continue;
            const uint32_t rgb = inside < edge ? 0xB08850 : 0x2B2118;
            // The minimum softens the outermost pixels: a depth of 0.5 gives an alpha of 0.47, and
            // from 1 inwards it is 0.94.
            data->setPixel32(x, y, argb(std::min(1.0, inside) * 0.94, rgb));
        }
    }
    return data;
}

void setScale(platform::DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

void setButtonMode(const DisplayObjectPtr& object) {
    if (auto* sprite = dynamic_cast<platform::Sprite*>(object.get())) sprite->setButtonMode(true);
}

platform::TextFormat dialogFormat(uint32_t color, platform::TextAlign align) {
    platform::TextFormat format;
    format.font = "Georgia";
    format.size = Language::shared().recommendedFontSize();
    format.color = color;
    format.align = align;
    return format;
}

}  // namespace

GameSkin::GameSkin() {
    // This hook and the dialogContinue one capture the skin because they register a pulse in
    // _pulses; the others need no instance.
    registerHook("#marker", [this](const DisplayObjectPtr& object) { skinMarker(object); });
    registerHook(".#sceneStack", &GameSkin::fitScene);
    registerHook(".#back", &GameSkin::skinBackButton);
    registerHook(".#inventory", &GameSkin::skinInventory);
    registerHook(".#item", &GameSkin::skinItemSlot);
    registerHook(".LevelNumberView", &GameSkin::skinLevelNumber);
    registerHook(".#actor", &GameSkin::skinActor);
    registerHook(".#actor.background", &GameSkin::skinDialogBackground);
    registerHook(".#actor.portrait", [](const DisplayObjectPtr&) {});
    registerHook(".#actor.background.dialogText", &GameSkin::skinDialogText);
    registerHook(".#actor.background.dialogContinue",
                 [this](const DisplayObjectPtr& object) { skinDialogContinue(object); });
    registerHook(".#room.OverlayView.buttonDiamonds",
                 [](const DisplayObjectPtr& object) { placeOverlayButton(object, 0); });
    registerHook(".#room.OverlayView.buttonMenu", [](const DisplayObjectPtr& object) {
        // Worked out when the hook runs, not in the constructor, so it follows the screen size of
        // that moment. On a 1920 by 1280 screen the scale is 2 and x is 1920 - 372 = 1548.
        placeOverlayButton(object, Configuration::screenWidth - MENU_BUTTON_RIGHT * calculateGeneralScale());
    });
    registerHook(".#room.OverlayView.buttonHelp", [](const DisplayObjectPtr& object) {
        placeOverlayButton(object, Configuration::screenWidth - VIDEO_BUTTON_RIGHT * calculateGeneralScale());
    });
}

void GameSkin::prepare() {
    // The copies returned here are dropped; what remains is the drawn original inside picture(),
    // ready for the hooks.
    picture<FocusPoint_png>();
    picture<maskedBackButton>();
    picture<DialogBackground_png>();
}

double GameSkin::calculateGeneralScale() {
    // The smaller ratio lets the whole layout fit: 1920 by 1080 gives the lesser of 2 and 1.6875.
    return std::min(Configuration::screenWidth / GAME_WIDTH, Configuration::screenHeight / GAME_HEIGHT);
}

double GameSkin::adsSizeNoScale() { return Configuration::reserveAdArea ? RESERVED_AD_HEIGHT : 0; }

double GameSkin::calculateAdsSize() { return adsSizeNoScale() * calculateGeneralScale(); }

double GameSkin::fullScreenWithAdsOffset(double scale) {
    if (!Configuration::reserveAdArea) return 0;
    // The distance, in content units, by which the callers move their cut up and lengthen it: the
    // ad height less half of the content height that does not fit. On a 960 by 640 screen at scale
    // 1 the usable height is 540, so the result is 100 - 90 = 10.
    return adsSizeNoScale() - (CONTENT_HEIGHT - usableHeight() / scale) * 0.5;
}

// In screen pixels: a 1920 by 1280 screen has 1280 - 200 = 1080 left with the ad strip and all
// 1280 without it.
double GameSkin::usableHeight() { return Configuration::screenHeight - calculateAdsSize(); }

DisplayObjectPtr GameSkin::attachNewDisplayObject(DisplayObjectPtr object, platform::DisplayObjectContainer& target,
                                                  const std::string& name, bool smoothing, int location) {
    // Removing the child of the same name lets a hook run again on an object without stacking
    // pictures. It happens before the insertion, so location counts the children without the old
    // one; -1 puts the new one on top.
    if (auto old = target.getChildByName(name)) target.removeChild(old);
    if (auto* bitmap = dynamic_cast<platform::Bitmap*>(object.get())) bitmap->setSmoothing(smoothing);
    object->setName(name);
    if (location == -1) {
        target.addChild(object);
    } else {
        target.addChildAt(object, location);
    }
    return object;
}

void GameSkin::skinMarker(const DisplayObjectPtr& object) {
    auto* marker = dynamic_cast<platform::DisplayObjectContainer*>(object.get());
    if (!marker) return;
    auto image = attachNewDisplayObject(std::make_shared<platform::Bitmap>(picture<FocusPoint_png>()), *marker,
                                        "FocusPointBitmap");
    // With the y below, this puts the middle of the 100 by 100 picture on the marker's origin.
    image->setX(-50);
    image->setY(-50);
    _pulses.set(object, [](platform::DisplayObject& pulsing, double nowMs) {
        auto* flippable = dynamic_cast<IFlippable*>(&pulsing);
        // Once disabled, the alpha is left alone, so the pulse does not overwrite the fade-out of
        // an InteractiveSprite.
        if (flippable && flippable->enabled()) pulsing.setAlpha(pulseAlpha(nowMs));
    });
}

void GameSkin::fitScene(const DisplayObjectPtr& object) {
    auto* stack = dynamic_cast<SceneStack*>(object.get());
    if (!stack) return;
    // The inventory strip on the right is taken off first; the scene gets the rest.
    const double width = Configuration::screenWidth - STRIP_WIDTH * calculateGeneralScale();
    const double height = usableHeight();
    const double sceneWidth = Configuration::sceneWidth, sceneHeight = Configuration::sceneHeight;
    // The whole scene always fits; the longer side of the space shows more of the content around it.
    const double k = width / height < sceneWidth / sceneHeight ? width / sceneWidth : height / sceneHeight;
    setScale(*stack, k);
    const double offset = fullScreenWithAdsOffset(k);
    // Dividing by k turns screen pixels into content units. A space of 860 by 640 at k 1 without
    // ads shows the middle of the content, from x 88 and y 40. With ads the cut starts higher and
    // reaches past the usable height.
    const platform::Rectangle shown{(CONTENT_WIDTH - width / k) / 2, (CONTENT_HEIGHT - height / k) / 2 - offset,
                                    width / k, height / k + adsSizeNoScale() + offset};
    stack->showArea(shown);
}

void GameSkin::skinBackButton(const DisplayObjectPtr& object) {
    auto* button = dynamic_cast<platform::Sprite*>(object.get());
    if (!button) return;
    attachNewDisplayObject(std::make_shared<platform::Bitmap>(picture<maskedBackButton>()), *button,
                           "BackButtonBitmap");
    button->setButtonMode(true);
    const double s = calculateGeneralScale();
    // The x is in screen pixels, not scaled.
    button->setX(-6);
    // The 85 grows with the button, while the 3 stays in screen pixels: scale 1 and a usable
    // height of 640 give 558.
    button->setY(usableHeight() - 85 * s + 3);
    setScale(*button, s);
}

void GameSkin::skinInventory(const DisplayObjectPtr& object) {
    const double s = calculateGeneralScale();
    const double height = usableHeight();
    const double offset = fullScreenWithAdsOffset(s);
    // The cut is in the object's own units because the scale is applied to the object below. A 960
    // by 640 screen shows 640 units from y 40; with the ad strip it shows 650 from y 80.
    object->setScrollRect(platform::Rectangle{0, (CONTENT_HEIGHT - height / s) / 2 - offset, STRIP_WIDTH,
                                              height / s + adsSizeNoScale() + offset});
    object->setX(Configuration::screenWidth - STRIP_WIDTH * s);
    setScale(*object, s);
}

void GameSkin::skinItemSlot(const DisplayObjectPtr& object) {
    auto* slot = dynamic_cast<platform::Sprite*>(object.get());
    if (!slot) return;
    slot->setButtonMode(true);
    // Drawn afresh, so that a refresh leaves one rectangle.
    slot->graphics().clear();
    // An alpha of 0 keeps the rectangle unseen while it gives the slot an area the size of an
    // item.
    slot->graphics().beginFill(ITEM_HIT_COLOR, 0);
    slot->graphics().drawRect(0, 0, Configuration::itemWidth, Configuration::itemHeight);
    slot->graphics().endFill();
}

void GameSkin::skinLevelNumber(const DisplayObjectPtr& object) {
    const double s = calculateGeneralScale();
    // Lines up with the left edge of the inventory strip; y stays as it was.
    object->setX(Configuration::screenWidth - STRIP_WIDTH * s);
    setScale(*object, s);
}

void GameSkin::skinActor(const DisplayObjectPtr& object) {
    const double s = calculateGeneralScale();
    // Position is in screen pixels, so the actor's size is scaled before it is subtracted; this
    // puts it in the bottom right corner of the usable area.
    object->setX(Configuration::screenWidth - Configuration::actorWidth * s);
    object->setY(usableHeight() - Configuration::actorHeight * s);
    setScale(*object, s);
}

// The picture goes in at index 0, behind the text children already in the bubble.
void GameSkin::skinDialogBackground(const DisplayObjectPtr& object) {
    auto* bubble = dynamic_cast<platform::Sprite*>(object.get());
    if (!bubble) return;
    // The same child name as the back button's picture.
    auto image = attachNewDisplayObject(std::make_shared<platform::Bitmap>(picture<DialogBackground_png>()), *bubble,
                                        "BackButtonBitmap", true, 0);
    // Unscaled, as the bubble lies inside the actor, which carries the scale. The picture's lower
    // edge meets the actor's.
    bubble->setY(Configuration::actorHeight - image->height());
    bubble->setMouseEnabled(true);
}

void GameSkin::skinDialogText(const DisplayObjectPtr& object) {
    auto* text = dynamic_cast<platform::TextField*>(object.get());
    if (!text) return;
    text->setX(18);
    text->setY(14);
    // Starting at (18, 14), the box ends at 424 and 104, inside the 429 by 156 panel.
    text->setBoxSize(406, 90);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setFormat(dialogFormat(DIALOG_TEXT_COLOR, platform::TextAlign::Left));
}

void GameSkin::skinDialogContinue(const DisplayObjectPtr& object) {
    auto* text = dynamic_cast<platform::TextField*>(object.get());
    if (!text) return;
    // The wording is that of the language active now; after a change of language this hook has to
    // run again.
    text->setText(Language::shared().getText("tutorialTapToContinue"));
    text->setX(5);
    text->setY(130 - 5 - 30);
    text->setBoxSize(Configuration::actorWidth - 100 - 2 * 5, Configuration::itemHeight - 2 * 5);
    text->setMultiline(false);
    text->setWordWrap(false);
    text->setFormat(dialogFormat(DIALOG_CONTINUE_COLOR, platform::TextAlign::Center));
    // Whether or not the text is shown.
    _pulses.set(object, [](platform::DisplayObject& pulsing, double nowMs) { pulsing.setAlpha(pulseAlpha(nowMs)); });
}

// x arrives in screen pixels with the scale already worked in, so only the object itself is scaled
// here.
void GameSkin::placeOverlayButton(const DisplayObjectPtr& object, double x) {
    setButtonMode(object);
    object->setX(x);
    object->setY(0);
    setScale(*object, calculateGeneralScale());
}
