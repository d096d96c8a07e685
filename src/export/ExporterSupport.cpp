/*
 * Turns descriptions of document objects into sprites in the display tree. Shared helpers set a
 * sprite's names, flags and position and add it to its parent; the creation call then fills it
 * with a bitmap, a rendered text or a drawn outline. Text is drawn by a change listener that looks
 * up the font's renderer in a table kept for the whole run. Pictures laid on the ground take
 * another path: they are plain bitmaps, tied to a sprite or to a named object that governs when
 * they show.
 */
#include "export/ExporterSupport.h"

#include <cmath>
#include <map>

#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "util/packageFormats/MaskedBitmapData.h"

namespace {

constexpr const char* CONTENT_NAME = "bitmap";
constexpr const char* LAID_PICTURE_NAME = "laidPicture";
constexpr uint32_t DEFAULT_TEXT_COLOR = 0xDF008B;
constexpr uint32_t WHITE = 0xFFFFFF;

// The table is a function-local static, created at the first call, so a font can be registered
// even while other static objects are still being initialised.
std::map<std::string, ExporterSupport::FontRenderer>& fontRenderers() {
    static std::map<std::string, ExporterSupport::FontRenderer> renderers;
    return renderers;
}

// Used when no renderer is registered under the font's name: plain coloured text in a
// white-bordered box of the requested size.
platform::DisplayObjectPtr defaultRenderer(const std::string& text, double width, double height) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.color = DEFAULT_TEXT_COLOR;
    field->setFormat(format);
    field->setBoxSize(width, height);
    field->setSelectable(false);
    field->setBorder(true);
    field->setBorderColor(WHITE);
    field->setText(text);
    return field;
}

// Steps shared by every creation call except the content.
void setUp(InteractiveSprite& sprite, const std::string& documentName, int index, const std::string& name,
           bool visible, bool interactive, bool correct) {
    sprite.documentName = documentName;
    sprite.index = index;
    sprite.setName(name);
    sprite.setEnabledStartState(visible);
    // addDummy() sets this again for containers whose children take taps, so its own call has to
    // come after setUp().
    sprite.setMouseChildren(false);
    sprite.setMouseEnabled(interactive);
    sprite.setButtonMode(interactive);
    sprite.isCorrect = correct;
}

// Makes the sprite without its content: an InteractiveSprite for pictures, an ExporterTextField
// for texts. The caller adds the content afterwards, when the sprite already stands in its parent.
template <class T>
std::shared_ptr<T> makeImageSprite(const std::string& documentName, int index, platform::DisplayObjectContainer& parent,
                                   const std::string& name, const std::string& blendMode, double x, double y,
                                   double pivotX, double pivotY, double alpha, bool visible, bool interactive,
                                   bool correct) {
    auto sprite = std::make_shared<T>();
    setUp(*sprite, documentName, index, name, visible, interactive, correct);
    // The sprite turns and scales about the pivot.
    sprite->setX(x + pivotX);
    sprite->setY(y + pivotY);
    sprite->setStartAlpha(alpha);
    sprite->setBlendMode(platform::blendModeFromName(blendMode));
    parent.addChild(sprite);
    return sprite;
}

// Moves the content by minus the pivot, which cancels the shift given to the sprite: with x 100
// and pivotX 20 the sprite stands at 120 and the content at -20, so the picture's left edge lies
// at 100. The content's own position is kept as an offset, so a font renderer may return an object
// that is already displaced.
void addContent(InteractiveSprite& sprite, platform::DisplayObjectPtr content, double pivotX, double pivotY) {
    content->setName(CONTENT_NAME);
    content->setX(content->x() - pivotX);
    content->setY(content->y() - pivotY);
    sprite.addChild(std::move(content));
}

void addBitmap(InteractiveSprite& sprite, std::shared_ptr<platform::Bitmap> bitmap, double pivotX, double pivotY) {
    bitmap->setSmoothing(true);
    addContent(sprite, std::move(bitmap), pivotX, pivotY);
}

// Without a package the sprite still gets a default bitmap, so the document keeps its object and
// its place among the children. AssetId accepts both the string ids of addSpriteFromBundle() and
// the integer ids of addSpriteFromQEP().
std::shared_ptr<platform::Bitmap> bitmapOf(const std::shared_ptr<IPackage>& package, const AssetId& assetId) {
    return package ? package->createBitmap(assetId) : std::make_shared<platform::Bitmap>();
}

// With a mask a new masked picture is made, even when the colour image is missing and goes in as
// null. Without a mask the colour image is cloned, because the source is const and may be shared
// by several sprites. With neither, the result is null.
std::shared_ptr<platform::BitmapData> embeddedImage(const std::shared_ptr<const platform::BitmapData>& bitmapClass,
                                                    const std::shared_ptr<const platform::BitmapData>& maskClass) {
    if (maskClass) return std::make_shared<MaskedBitmapData>(bitmapClass.get(), *maskClass);
    return bitmapClass ? bitmapClass->clone() : nullptr;
}

// Leaves a transparent fill open and draws no outline; the caller must draw one afterwards. Unlike
// an image sprite, this one stands at (x, y) without the pivot added, so the caller moves the
// outline by minus the pivot and (x, y) is where the pivot lies, not the top-left corner.
InteractiveSpritePtr makeShapeSprite(const std::string& documentName, int index,
                                     platform::DisplayObjectContainer& parent, const std::string& name, double x,
                                     double y, bool visible, bool interactive, bool correct) {
    auto sprite = std::make_shared<InteractiveSprite>();
    setUp(*sprite, documentName, index, name, visible, interactive, correct);
    sprite->setX(x);
    sprite->setY(y);
    // Invisible, but it takes taps wherever it is filled.
    sprite->graphics().beginFill(WHITE, 0);
    parent.addChild(sprite);
    return sprite;
}

// Replaces the content of a text sprite. The old content goes first, so repeated changes do not
// pile up, and a renderer that returns null leaves the field without content.
void redraw(ExporterTextField& field, const std::string& font, double width, double height, double pivotX,
            double pivotY) {
    field.removeChildren();
    auto found = fontRenderers().find(font);
    platform::DisplayObjectPtr content =
        found != fontRenderers().end() ? found->second(field.text(), width, height)
                                       : defaultRenderer(field.text(), width, height);
    if (content) addContent(field, std::move(content), pivotX, pivotY);
}

// A picture of the package on the ground at (x, y), or nullptr when the package does not hold it.
std::shared_ptr<platform::Bitmap> layPicture(InteractiveSprite& ground, const std::shared_ptr<IPackage>& package,
                                             const std::string& assetId, double x, double y) {
    // The package is asked before anything is created, so a picture it does not hold leaves no
    // empty bitmap on the ground.
    if (!package || !package->holds(assetId)) return nullptr;
    std::shared_ptr<platform::Bitmap> picture = package->createBitmap(assetId);
    picture->setName(LAID_PICTURE_NAME);
    picture->setSmoothing(true);
    picture->setX(x);
    picture->setY(y);
    ground.addChild(picture);
    return picture;
}

}  // namespace

InteractiveSpritePtr ExporterSupport::addSpriteFromBundle(const std::string& documentName, int index,
                                                          const std::shared_ptr<IPackage>& package,
                                                          platform::DisplayObjectContainer& parent,
                                                          const std::string& name, const std::string& assetId,
                                                          const std::string& blendMode, double x, double y,
                                                          double pivotX, double pivotY, double alpha, bool visible,
                                                          bool interactive, bool correct) {
    auto sprite = makeImageSprite<InteractiveSprite>(documentName, index, parent, name, blendMode, x, y, pivotX,
                                                     pivotY, alpha, visible, interactive, correct);
    addBitmap(*sprite, bitmapOf(package, assetId), pivotX, pivotY);
    return sprite;
}

InteractiveSpritePtr ExporterSupport::addSpriteFromQEP(const std::string& documentName, int index,
                                                       const std::shared_ptr<IPackage>& package,
                                                       platform::DisplayObjectContainer& parent,
                                                       const std::string& name, int assetId,
                                                       const std::string& blendMode, double x, double y,
                                                       double pivotX, double pivotY, double alpha, bool visible,
                                                       bool interactive, bool correct) {
    auto sprite = makeImageSprite<InteractiveSprite>(documentName, index, parent, name, blendMode, x, y, pivotX,
                                                     pivotY, alpha, visible, interactive, correct);
    addBitmap(*sprite, bitmapOf(package, assetId), pivotX, pivotY);
    return sprite;
}

InteractiveSpritePtr ExporterSupport::addSprite(const std::string& documentName, int index,
                                                platform::DisplayObjectContainer& parent, const std::string& name,
                                                const std::shared_ptr<const platform::BitmapData>& bitmapClass,
                                                const std::shared_ptr<const platform::BitmapData>& maskClass,
                                                const std::string& blendMode, double x, double y, double pivotX,
                                                double pivotY, double alpha, bool visible, bool interactive,
                                                bool correct) {
    auto sprite = makeImageSprite<InteractiveSprite>(documentName, index, parent, name, blendMode, x, y, pivotX,
                                                     pivotY, alpha, visible, interactive, correct);
    addBitmap(*sprite, std::make_shared<platform::Bitmap>(embeddedImage(bitmapClass, maskClass)), pivotX, pivotY);
    return sprite;
}

InteractiveSpritePtr ExporterSupport::addQuad(const std::string& documentName, int index,
                                              platform::DisplayObjectContainer& parent, const std::string& name,
                                              double x, double y, double width, double height, double pivotX,
                                              double pivotY, bool visible, bool interactive, bool correct) {
    auto sprite = makeShapeSprite(documentName, index, parent, name, x, y, visible, interactive, correct);
    // With pivot (10, 5) and size 40 x 20 the rectangle runs from (-10, -5) to (30, 15) around the
    // sprite's origin.
    sprite->graphics().drawRect(-pivotX, -pivotY, width, height);
    return sprite;
}

InteractiveSpritePtr ExporterSupport::addPolygon(const std::string& documentName, int index,
                                                 platform::DisplayObjectContainer& parent, const std::string& name,
                                                 double x, double y, const std::vector<double>& points,
                                                 double pivotX, double pivotY, bool visible, bool interactive,
                                                 bool correct) {
    auto sprite = makeShapeSprite(documentName, index, parent, name, x, y, visible, interactive, correct);
    // A copy is moved because the points belong to the caller. The loop takes the coordinates in
    // pairs; testing i + 1 rather than i keeps it inside the list when the count is odd, and
    // size() - 1 is avoided because it would wrap around for an empty list.
    std::vector<double> moved = points;
    for (size_t i = 0; i + 1 < moved.size(); i += 2) {
        moved[i] -= pivotX;
        moved[i + 1] -= pivotY;
    }
    sprite->graphics().drawPolygon(moved);
    return sprite;
}

InteractiveSpritePtr ExporterSupport::addDummy(const std::string& documentName, int index,
                                               platform::DisplayObjectContainer& parent, const std::string& name,
                                               bool visible, double x, double y, bool mouseChildren) {
    auto sprite = std::make_shared<InteractiveSprite>();
    // A container is set up as interactive and never as correct; neither is left to the caller.
    setUp(*sprite, documentName, index, name, visible, true, false);
    sprite->setMouseChildren(mouseChildren);
    sprite->isDummy = true;
    sprite->setX(x);
    sprite->setY(y);
    parent.addChild(sprite);
    return sprite;
}

void ExporterSupport::addGroupPicture(InteractiveSprite& ground, const InteractiveSpritePtr& group,
                                      const std::shared_ptr<IPackage>& package, const std::string& assetId, double x,
                                      double y) {
    // The leader is what ties the picture to the group. A null result means that nothing was laid,
    // so there is nothing to tie.
    if (const auto picture = layPicture(ground, package, assetId, x, y)) picture->setLeader(group);
}

void ExporterSupport::addPictureLedByName(IDocument& document, InteractiveSprite& ground,
                                          const std::shared_ptr<IPackage>& package, const std::string& assetId,
                                          double x, double y, const std::string& leaderDocument,
                                          const std::string& leaderObject, bool whileShown) {
    const auto picture = layPicture(ground, package, assetId, x, y);
    if (!picture) return;
    // The leader is known only by its names here, so the picture starts hidden and is recorded in
    // pictureLeads for the room to resolve. The early return above keeps null pictures out of that
    // list.
    picture->setVisible(false);
    document.pictureLeads.push_back({picture, leaderDocument, leaderObject, whileShown});
}

std::shared_ptr<ExporterTextField> ExporterSupport::addText(const std::string& documentName, int index,
                                                            platform::DisplayObjectContainer& parent,
                                                            const std::string& name, const std::string& text,
                                                            const std::string& font, double x, double y,
                                                            double width, double height, double pivotX,
                                                            double pivotY, const std::string& blendMode,
                                                            double alpha, bool visible, bool interactive,
                                                            bool correct) {
    auto field = makeImageSprite<ExporterTextField>(documentName, index, parent, name, blendMode, x, y, pivotX,
                                                    pivotY, alpha, visible, interactive, correct);
    // The field owns its listener, so the listener holds it by plain pointer.
    ExporterTextField* self = field.get();
    // Font, size and pivot are captured by value, so every later change of the text is drawn with
    // the values given at creation.
    field->addEventListener(platform::Event::CHANGE, [self, font, width, height, pivotX, pivotY](platform::Event&) {
        redraw(*self, font, width, height, pivotX, pivotY);
    });
    // The listener must already be in place here, since the content is drawn only in answer to a
    // change event.
    field->setText(text);
    return field;
}

// The first registration of a name adds an entry and a later one overwrites it.
void ExporterSupport::registerFont(const std::string& name, FontRenderer fontRenderer) {
    fontRenderers()[name] = std::move(fontRenderer);
}

void ExporterSupport::dispose(IDocument& document) {
    const std::shared_ptr<platform::Sprite> sprite = document.sprite();
    // Disposal comes before removal because the child list is the way to reach the sprites.
    // Children of other types, such as laid pictures added directly, fail the cast and are only
    // removed.
    for (const auto& child : sprite->children()) {
        if (auto* documentSprite = dynamic_cast<InteractiveSprite*>(child.get())) documentSprite->dispose();
    }
    sprite->removeChildren();
}

double ExporterSupport::pulseAnimation(const std::string& ease, double time, double min, double max, double speed,
                                       double offset) {
    // The sine's range of -1 to 1 becomes 0 to 1 and then min to max: with min 2 and max 6, a sine
    // of 0 gives 0.5 * 4 + 2 = 4. The offset is in radians, and one full cycle takes 2 * pi /
    // speed units of time.
    if (ease == "sin") return (std::sin(time * speed + offset) * 0.5 + 0.5) * (max - min) + min;
    platform::trace("animation ease not found :", ease);
    return 0;
}
