#include "escapes/objects/LevelNumberView.h"

#include <string>
#include <utility>

#include "export/ExporterSupport.h"

namespace {

using BitmapClass = std::shared_ptr<const platform::BitmapData>;

constexpr const char* DOCUMENT = "LevelNumberView";
constexpr uint32_t GOLD = 0xFFE2C275;
constexpr uint32_t PLATE = 0xFF3A2A1C;
constexpr uint32_t OPAQUE_MASK = 0xFFFFFFFF;
constexpr double STROKE = 4;

// Placeholder numbers: seven-segment digits, segments a to g as bits 0 to 6.
constexpr int SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void drawDigit(platform::BitmapData& mask, int digit, double x, double y, double width, double height) {
    const double half = height / 2;
    const platform::Rectangle segments[7] = {
        {x, y, width, STROKE},                          // a
        {x + width - STROKE, y, STROKE, half},          // b
        {x + width - STROKE, y + half, STROKE, half},   // c
        {x, y + height - STROKE, width, STROKE},        // d
        {x, y + half, STROKE, half},                    // e
        {x, y, STROKE, half},                           // f
        {x, y + half - STROKE / 2, width, STROKE},      // g
    };
    for (int segment = 0; segment < 7; ++segment) {
        if (SEGMENTS[digit] & (1 << segment)) mask.fillRect(segments[segment], OPAQUE_MASK);
    }
}

// The mask of a number: its digits side by side with a gap of one stroke.
BitmapClass numberMask(const std::string& digits, int width, int height) {
    auto mask = std::make_shared<platform::BitmapData>(width, height, false, 0xFF000000);
    const double count = static_cast<double>(digits.size());
    const double digitWidth = (width - STROKE * (count - 1)) / count;
    for (size_t i = 0; i < digits.size(); ++i) {
        drawDigit(*mask, digits[i] - '0', static_cast<double>(i) * (digitWidth + STROKE), 0, digitWidth, height);
    }
    return mask;
}

struct Picture {
    BitmapClass image;
    BitmapClass mask;
};

Picture number(const std::string& digits, int width, int height) {
    return {std::make_shared<platform::BitmapData>(width, height, false, GOLD), numberMask(digits, width, height)};
}

Picture plate() {
    auto mask = std::make_shared<platform::BitmapData>(97, 40, false, OPAQUE_MASK);
    // Cut corners.
    for (int x : {0, 96}) {
        for (int y : {0, 39}) mask->setPixel32(x, y, 0xFF000000);
    }
    return {std::make_shared<platform::BitmapData>(97, 40, false, PLATE), mask};
}

struct Entry {
    const char* name;
    const char* digits;
    double x, y;
    int width, height;
};

// In creation order; nSpecial shows the secret level's number.
constexpr Entry NUMBERS[] = {
    {"n15", "15", 31, 3, 41, 33}, {"n14", "14", 31, 3, 41, 32}, {"n13", "13", 31, 2, 41, 34},
    {"n12", "12", 31, 2, 41, 34}, {"n11", "11", 31, 3, 38, 32}, {"n10", "10", 31, 3, 42, 33},
    {"n9", "9", 37, 3, 27, 33},   {"n8", "8", 37, 2, 27, 34},   {"n7", "7", 38, 2, 26, 34},
    {"n6", "6", 37, 3, 27, 33},   {"n5", "5", 38, 3, 26, 33},   {"n4", "4", 37, 3, 27, 32},
    {"n3", "3", 37, 2, 27, 34},   {"n2", "2", 38, 2, 26, 34},   {"n1", "1", 39, 3, 22, 32},
    {"nSpecial", "666", 20, 5, 61, 27},
};

const std::vector<Picture>& numberPictures() {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> made;
        for (const Entry& entry : NUMBERS) made.push_back(number(entry.digits, entry.width, entry.height));
        return made;
    }();
    return pictures;
}

}  // namespace

LevelNumberView::LevelNumberView(std::shared_ptr<IPackage> package) {
    packageBacking = std::move(package);
    setName(DOCUMENT);
    static const Picture plateImage = plate();
    background = ExporterSupport::addSprite(DOCUMENT, 0, *this, "background", plateImage.image, plateImage.mask,
                                            "normal", 1, 0, 0, 0, 1, true, false, false);
    allObjects = {background};
    InteractiveSpritePtr* fields[] = {&n15, &n14, &n13, &n12, &n11, &n10, &n9, &n8,
                                      &n7,  &n6,  &n5,  &n4,  &n3,  &n2,  &n1, &nSpecial};
    for (size_t i = 0; i < std::size(NUMBERS); ++i) {
        const Entry& entry = NUMBERS[i];
        const Picture& picture = numberPictures()[i];
        *fields[i] = ExporterSupport::addSprite(DOCUMENT, static_cast<int>(i) + 1, *this, entry.name, picture.image,
                                                picture.mask, "normal", entry.x, entry.y, 0, 0, 1, false, false,
                                                false);
        allObjects.push_back(*fields[i]);
    }
    nCollection = {n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15};
}

const std::string& LevelNumberView::name() const { return platform::Sprite::name(); }

std::shared_ptr<platform::Sprite> LevelNumberView::sprite() {
    return std::static_pointer_cast<platform::Sprite>(sharedFromThis());
}
