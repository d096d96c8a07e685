#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/ExporterTextField.h"
#include "export/IDocument.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "util/packageFormats/IPackage.h"

// The creation calls of generated documents. Each makes one document sprite
// with its geometry, start state and tap flags and adds it on top of its
// parent's children. Image and text sprites stand at their pivot, their
// content (a child named "bitmap") at minus the pivot, so that the
// picture's top-left corner lies at (x, y).
class ExporterSupport {
public:
    // Draws a text in a box; the result is a text object's content.
    using FontRenderer =
        std::function<platform::DisplayObjectPtr(const std::string& text, double width, double height)>;

    static InteractiveSpritePtr addSpriteFromBundle(const std::string& documentName, int index,
                                                    const std::shared_ptr<IPackage>& package,
                                                    platform::DisplayObjectContainer& parent, const std::string& name,
                                                    const std::string& assetId, const std::string& blendMode, double x,
                                                    double y, double pivotX, double pivotY, double alpha,
                                                    bool visible, bool interactive, bool correct);
    static InteractiveSpritePtr addSpriteFromQEP(const std::string& documentName, int index,
                                                 const std::shared_ptr<IPackage>& package,
                                                 platform::DisplayObjectContainer& parent, const std::string& name,
                                                 int assetId, const std::string& blendMode, double x, double y,
                                                 double pivotX, double pivotY, double alpha, bool visible,
                                                 bool interactive, bool correct);
    // An embedded picture: the colour image masked by the mask image when
    // both are given; each source may be missing.
    static InteractiveSpritePtr addSprite(const std::string& documentName, int index,
                                          platform::DisplayObjectContainer& parent, const std::string& name,
                                          const std::shared_ptr<const platform::BitmapData>& bitmapClass,
                                          const std::shared_ptr<const platform::BitmapData>& maskClass,
                                          const std::string& blendMode, double x, double y, double pivotX,
                                          double pivotY, double alpha, bool visible, bool interactive, bool correct);
    // A transparent rectangle that takes taps where it is filled.
    static InteractiveSpritePtr addQuad(const std::string& documentName, int index,
                                        platform::DisplayObjectContainer& parent, const std::string& name, double x,
                                        double y, double width, double height, double pivotX, double pivotY,
                                        bool visible, bool interactive, bool correct);
    // A transparent polygon through the points x0, y0, x1, y1, ...
    static InteractiveSpritePtr addPolygon(const std::string& documentName, int index,
                                           platform::DisplayObjectContainer& parent, const std::string& name,
                                           double x, double y, const std::vector<double>& points, double pivotX,
                                           double pivotY, bool visible, bool interactive, bool correct);
    // A container; it always takes taps itself.
    static InteractiveSpritePtr addDummy(const std::string& documentName, int index,
                                         platform::DisplayObjectContainer& parent, const std::string& name,
                                         bool visible = true, double x = 0, double y = 0, bool mouseChildren = false);
    // The picture of a group that has no image of its own, drawn on the
    // ground (the sprite showing the scene's painted background) at (x, y)
    // of it, above what is there already: shown only while the group is,
    // with the group's alpha. It is
    // no document object and takes no taps. Nothing when the package does
    // not hold the picture.
    static void addGroupPicture(InteractiveSprite& ground, const InteractiveSpritePtr& group,
                                const std::shared_ptr<IPackage>& package, const std::string& assetId, double x,
                                double y);
    // A picture laid on the ground as a group's is, shown while the
    // object named object of the room's document named document is shown
    // (whileShown) or while it is hidden; until the room ties it to that
    // object (document.pictureLeads) it is not drawn. Nothing when the
    // package does not hold the picture.
    static void addPictureLedByName(IDocument& document, InteractiveSprite& ground,
                                    const std::shared_ptr<IPackage>& package, const std::string& assetId, double x,
                                    double y, const std::string& leaderDocument, const std::string& leaderObject,
                                    bool whileShown);
    static std::shared_ptr<ExporterTextField> addText(const std::string& documentName, int index,
                                                      platform::DisplayObjectContainer& parent,
                                                      const std::string& name, const std::string& text,
                                                      const std::string& font, double x, double y, double width,
                                                      double height, double pivotX, double pivotY,
                                                      const std::string& blendMode, double alpha, bool visible,
                                                      bool interactive, bool correct);

    // Replaces the renderer of a font name; texts take it at their next change.
    static void registerFont(const std::string& name, FontRenderer fontRenderer);

    // Disposes the document's direct document sprites and removes all its children.
    static void dispose(IDocument& document);

    // "sin": (sin(time * speed + offset) * 0.5 + 0.5) * (max - min) + min;
    // any other ease is traced and gives 0.
    static double pulseAnimation(const std::string& ease, double time, double min, double max, double speed,
                                 double offset);
};
