/*
 * Builds the level badge's sprite tree from embedded pictures. The constructor adds the plate
 * first and then walks a table of names and positions, storing each new sprite both in its named
 * field and in the list of all objects. The pictures come through one helper that prepare() also
 * calls, so an earlier prepare() takes the decoding out of the first construction.
 */
#include "escapes/objects/LevelNumberView.h"

#include <string>
#include <utility>

#include "assets/EmbeddedImages.h"
#include "export/ExporterSupport.h"

namespace {

constexpr const char* DOCUMENT = "LevelNumberView";

struct Entry {
    const char* name;
    double x, y;
};

// In creation order.
constexpr Entry NUMBERS[] = {
    {"n15", 31, 3}, {"n14", 31, 3}, {"n13", 31, 2}, {"n12", 31, 2}, {"n11", 31, 3}, {"n10", 31, 3},
    {"n9", 37, 3},  {"n8", 37, 2},  {"n7", 38, 2},  {"n6", 37, 3},  {"n5", 38, 3},  {"n4", 37, 3},
    {"n3", 37, 2},  {"n2", 38, 2},  {"n1", 39, 3},  {"nSpecial", 20, 5},
};

// The badge's pictures are compiled into the game (content/pictures/), each a colour
// image with a mask whose red channel becomes its alpha; combined on first use.
std::shared_ptr<const platform::BitmapData> pictureOf(const std::string& name) {
    return EmbeddedImages::masked(name + "_jpg", name + "_mask_png");
}

InteractiveSpritePtr addPicture(LevelNumberView& view, int index, const std::string& name, double x, double y,
                                bool visible) {
    // No mask is passed because the picture already carries its alpha. The pivot is (0, 0), so the
    // sprite itself stands at (x, y).
    return ExporterSupport::addSprite(DOCUMENT, index, view, name, pictureOf(name), nullptr, "normal", x, y, 0, 0, 1,
                                      visible, false, false);
}

}  // namespace

void LevelNumberView::prepare() {
    pictureOf("background");
    for (const Entry& entry : NUMBERS) pictureOf(entry.name);
}

LevelNumberView::LevelNumberView(std::shared_ptr<IPackage> package) {
    packageBacking = std::move(package);
    setName(DOCUMENT);
    background = addPicture(*this, 0, "background", 1, 0, true);
    allObjects = {background};
    // Must list the fields in the same order as NUMBERS, since the loop pairs them by position:
    // element 0 is n15 and element 15 is nSpecial.
    InteractiveSpritePtr* fields[] = {&n15, &n14, &n13, &n12, &n11, &n10, &n9, &n8,
                                      &n7,  &n6,  &n5,  &n4,  &n3,  &n2,  &n1, &nSpecial};
    // Index 0 is the plate's, so n15 gets 1 and nSpecial gets 16.
    for (size_t i = 0; i < std::size(NUMBERS); ++i) {
        const Entry& entry = NUMBERS[i];
        *fields[i] = addPicture(*this, static_cast<int>(i) + 1, entry.name, entry.x, entry.y, false);
        allObjects.push_back(*fields[i]);
    }
    nCollection = {n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15};
}

const std::string& LevelNumberView::name() const { return platform::Sprite::name(); }

std::shared_ptr<platform::Sprite> LevelNumberView::sprite() {
    return std::static_pointer_cast<platform::Sprite>(sharedFromThis());
}
