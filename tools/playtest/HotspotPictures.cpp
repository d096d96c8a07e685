/*
 * Measures how far pictures other than the background fill the hit area of each object that
 * listens for a touch and can take one now. It collects those objects first, then draws the stage
 * twice, once as it stands and once with the document's other pictures hidden, and counts the
 * pixels that differ inside each area. One pair of drawings serves all the objects, and a scoped
 * guard restores visibility before the results are built.
 */
#include "HotspotPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "export/IDocument.h"
#include "platform/Snapshot.h"
#include "platform/events/TouchEvent.h"

namespace {

using platform::DisplayObject;

// A colour step below this in every channel is no picture: rounding of the same drawing.
constexpr int SAME_COLOUR = 8;
// The name ExporterSupport gives a picture laid on the background (a group's, or one led by another object).
constexpr const char* LAID_PICTURE = "laidPicture";

// One ancestor that is invisible or has mouseChildren off is enough to block the tap, so the whole
// parent chain is walked.
bool takesTaps(const InteractiveSprite& object) {
    if (!object.enabled() || !object.visible() || !(object.mouseEnabled() || object.mouseChildren())) return false;
    for (const auto* parent = object.parent(); parent; parent = parent->parent()) {
        if (!parent->visible() || !parent->mouseChildren()) return false;
    }
    return true;
}

// Compares the four 8-bit channels one by one: 0x10 against 0x18 differs by 8 and counts as equal,
// 0x10 against 0x19 does not. The casts to int keep a negative difference from wrapping round.
bool differs(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > SAME_COLOUR) return true;
    }
    return false;
}

// Hides every picture of the document but its background's own, until destroyed.
class BackgroundOnly {
public:
    explicit BackgroundOnly(IDocument& document) {
        auto& sprite = *document.sprite();
        for (const auto& child : sprite.children()) {
            if (child->name() != "background") {
                hide(*child);
                continue;
            }
            if (auto* background = dynamic_cast<platform::DisplayObjectContainer*>(child.get())) {
                for (const auto& picture : background->children()) {
                    if (picture->name() == LAID_PICTURE) hide(*picture);
                }
            }
        }
    }
    ~BackgroundOnly() {
        for (auto* object : hidden_) object->setVisible(true);
    }
    BackgroundOnly(const BackgroundOnly&) = delete;
    BackgroundOnly& operator=(const BackgroundOnly&) = delete;

private:
    void hide(DisplayObject& object) {
        // An object already hidden is not recorded, or the destructor would show something the
        // scene had hidden.
        if (!object.visible()) return;
        object.setVisible(false);
        hidden_.push_back(&object);
    }

    std::vector<DisplayObject*> hidden_;
};

double shareOfDifference(const platform::BitmapData& a, const platform::BitmapData& b,
                         const platform::Rectangle& area) {
    // Rounds outwards, so a partly covered pixel counts, then clips to the bitmap: x from 10.4 to
    // 20.2 gives columns 10 to 20.
    const int left = std::max(0, int(std::floor(area.x))), top = std::max(0, int(std::floor(area.y)));
    const int right = std::min(a.width(), int(std::ceil(area.right())));
    const int bottom = std::min(a.height(), int(std::ceil(area.bottom())));
    if (right <= left || bottom <= top) return 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += differs(a.getPixel32(x, y), b.getPixel32(x, y));
    }
    return double(count) / ((right - left) * (bottom - top));
}

}  // namespace

std::vector<HotspotPictures::Hotspot> HotspotPictures::of(platform::Stage& stage, IDocument& document) {
    std::vector<std::pair<InteractiveSpritePtr, std::shared_ptr<const DisplayObject>>> wired;
    for (const auto& object : document.allObjects) {
        if (object->name() == "background" || !object->hasEventListener(platform::TouchEvent::TOUCH_DOWN) ||
            !takesTaps(*object))
            continue;
        const std::shared_ptr<const DisplayObject> area = object->hitArea();
        wired.emplace_back(object, area ? area : object);
    }
    if (wired.empty()) return {};
    const auto scene = platform::renderToBitmapData(stage, stage.stageWidth(), stage.stageHeight());
    std::shared_ptr<platform::BitmapData> background;
    {
        // Lives just for this drawing; the end of the block makes the pictures visible again.
        const BackgroundOnly hidden(document);
        background = platform::renderToBitmapData(stage, stage.stageWidth(), stage.stageHeight());
    }
    std::vector<Hotspot> hotspots;
    for (const auto& [object, area] : wired) {
        // The bounds are taken twice: in the document's coordinates for the report, in the stage's
        // to match the bitmaps' pixels.
        hotspots.push_back({document.name() + "." + object->name(), area->getBounds(document.sprite().get()),
                            shareOfDifference(*scene, *background, area->getBounds(&stage))});
    }
    return hotspots;
}
