/*
 * Draws the strip's pictures in code and assembles them into a document of named sprites. Small
 * functions build each bitmap once and keep it in a static, so the six slots, and all views, share
 * the same pixels. The constructor adds the sprites by index from 0 to 13, then lists them twice:
 * in index order for the document and in slot order for callers that highlight a slot.
 */
#include "escapes/objects/InventoryView.h"

#include <cmath>
#include <utility>

#include "export/ExporterSupport.h"

namespace {

using BitmapClass = std::shared_ptr<const platform::BitmapData>;

constexpr const char* DOCUMENT = "InventoryView";
constexpr const char* NORMAL = "normal";

// Placeholder art: a dark wooden strip with a lighter edge.
BitmapClass background2_jpg() {
    static const BitmapClass bitmap = [] {
        auto data = std::make_shared<platform::BitmapData>(100, 720, false, 0xFF2A1E14);
        data->fillRect({0, 0, 3, 720}, 0xFF5A4330);
        // The lines start at 118 and repeat every 84 pixels (118, 202, 286), close to the tops of
        // the slot highlights at 119, 202 and 285.
        for (int y = 0; y < 720; y += 84) data->fillRect({6, static_cast<double>(y + 118), 88, 1}, 0xFF3C2C1E);
        return data;
    }();
    return bitmap;
}

BitmapClass flat(int width, int height, uint32_t argb) {
    return std::make_shared<platform::BitmapData>(width, height, false, argb);
}

// A mask whose red channel is the alpha: a soft ellipse, brightest in the middle.
BitmapClass glowMask(int width, int height) {
    auto data = std::make_shared<platform::BitmapData>(width, height, false, 0xFF000000);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances are taken from pixel centres and scaled so that the ellipse's edge is at
            // 1. In a 100 by 85 mask, pixel (50, 42) has dx 0.01 and dy 0, so level 0.99 and red
            // 198; pixel (0, 42) has dx -0.99 and gets red 2.
            double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
            double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            // Corners lie farther out than 1; without the clamp their negative level would wrap as
            // unsigned and spill into the other channels.
            double level = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            uint32_t red = static_cast<uint32_t>(std::lround(level * 200));
            data->setPixel32(x, y, 0xFF000000 | red << 16);
        }
    }
    return data;
}

// A mask of a frame three pixels wide.
BitmapClass frameMask(int width, int height) {
    auto data = std::make_shared<platform::BitmapData>(width, height, false, 0xFFFFFFFF);
    // The black inside leaves three white pixels on each side: 94 by 78 for a mask of 100 by 84.
    // Both sizes must be above 6 for an inside to remain.
    data->fillRect({3, 3, static_cast<double>(width - 6), static_cast<double>(height - 6)}, 0xFF000000);
    return data;
}

BitmapClass selectedItemBackground6_jpg() {
    static const BitmapClass bitmap = flat(100, 85, 0xFFE8C060);
    return bitmap;
}
BitmapClass selectedItemBackground6_mask_png() {
    // The mask has the same size as its picture, here 100 by 85 and for the foreground 100 by 84;
    // change the two together.
    static const BitmapClass bitmap = glowMask(100, 85);
    return bitmap;
}
BitmapClass selectedItemForeground6_jpg() {
    static const BitmapClass bitmap = flat(100, 84, 0xFFF4D58A);
    return bitmap;
}
BitmapClass selectedItemForeground6_mask_png() {
    static const BitmapClass bitmap = frameMask(100, 84);
    return bitmap;
}

}  // namespace

InventoryView::InventoryView(std::shared_ptr<IPackage> package) {
    packageBacking = std::move(package);
    setName(DOCUMENT);
    // The slots differ only in index, name and top edge, so one change here reaches all six
    // backgrounds.
    auto highlightBackground = [this](int index, const char* name, double y) {
        return ExporterSupport::addSprite(DOCUMENT, index, *this, name, selectedItemBackground6_jpg(),
                                          selectedItemBackground6_mask_png(), NORMAL, 0, y, 0, 0, 1, false, false,
                                          false);
    };
    auto highlightForeground = [this](int index, const char* name, double y) {
        return ExporterSupport::addSprite(DOCUMENT, index, *this, name, selectedItemForeground6_jpg(),
                                          selectedItemForeground6_mask_png(), NORMAL, 0, y, 0, 0, 1, false, false,
                                          false);
    };
    background = ExporterSupport::addSprite(DOCUMENT, 0, *this, "background", background2_jpg(), nullptr, NORMAL, 0,
                                            0, 0, 0, 1, true, false, false);
    // The tops are set by hand, 81 to 84 pixels apart, and not computed from a fixed step. A
    // slot's foreground starts 0 to 2 pixels below its background, for example 285 and 287 for
    // slot 3, so moving a slot means changing both numbers.
    selectedItemBackground6 = highlightBackground(1, "selectedItemBackground6", 534);
    selectedItemBackground5 = highlightBackground(2, "selectedItemBackground5", 453);
    selectedItemBackground4 = highlightBackground(3, "selectedItemBackground4", 369);
    selectedItemBackground3 = highlightBackground(4, "selectedItemBackground3", 285);
    selectedItemBackground2 = highlightBackground(5, "selectedItemBackground2", 202);
    selectedItemBackground1 = highlightBackground(6, "selectedItemBackground1", 119);
    // Gets no bitmap, and its index 7 places it between the highlight backgrounds (1 to 6) and
    // foregrounds (8 to 13).
    container = ExporterSupport::addDummy(DOCUMENT, 7, *this, "container");
    selectedItemForeground6 = highlightForeground(8, "selectedItemForeground6", 536);
    selectedItemForeground5 = highlightForeground(9, "selectedItemForeground5", 453);
    selectedItemForeground4 = highlightForeground(10, "selectedItemForeground4", 370);
    selectedItemForeground3 = highlightForeground(11, "selectedItemForeground3", 287);
    selectedItemForeground2 = highlightForeground(12, "selectedItemForeground2", 203);
    selectedItemForeground1 = highlightForeground(13, "selectedItemForeground1", 120);
    // Kept in the order of the indices above, so element i is the sprite added with index i.
    allObjects = {background,
                  selectedItemBackground6,
                  selectedItemBackground5,
                  selectedItemBackground4,
                  selectedItemBackground3,
                  selectedItemBackground2,
                  selectedItemBackground1,
                  container,
                  selectedItemForeground6,
                  selectedItemForeground5,
                  selectedItemForeground4,
                  selectedItemForeground3,
                  selectedItemForeground2,
                  selectedItemForeground1};
    // The sprites were added from slot 6 down to slot 1, so these lists run the other way. Slot n
    // is element n - 1 in both, which lets one slot number pick the matching pair.
    selectedItemBackgroundCollection = {selectedItemBackground1, selectedItemBackground2, selectedItemBackground3,
                                        selectedItemBackground4, selectedItemBackground5, selectedItemBackground6};
    selectedItemForegroundCollection = {selectedItemForeground1, selectedItemForeground2, selectedItemForeground3,
                                        selectedItemForeground4, selectedItemForeground5, selectedItemForeground6};
}

// Both bases declare name(); this one override answers for the two with the display name, which
// the constructor sets to DOCUMENT.
const std::string& InventoryView::name() const { return platform::Sprite::name(); }

std::shared_ptr<platform::Sprite> InventoryView::sprite() {
    // The result shares ownership of the view itself, so the view must already be held by a shared
    // pointer; this cannot be called from the constructor.
    return std::static_pointer_cast<platform::Sprite>(sharedFromThis());
}
