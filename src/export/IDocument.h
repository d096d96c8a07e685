#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "util/packageFormats/IPackage.h"

// A generated document (a scene or a screen): a sprite that creates all its
// objects in its constructor. Beside its two properties, name and
// sharedSprites, it carries what rooms and views reach through any
// document: the package, the object list and the per-frame update.
class IDocument {
public:
    virtual ~IDocument() = default;

    // The class name; the document's key in gameplay messages and the replay.
    virtual const std::string& name() const = 0;
    // A new list of the objects that the same-named objects of the room's
    // other documents follow.
    virtual std::vector<InteractiveSpritePtr> sharedSprites() const = 0;
    // Every frame, with the clock in seconds.
    virtual void update(double time, double dt) = 0;
    // The document as a display object.
    virtual std::shared_ptr<platform::Sprite> sprite() = 0;

    // The package given to the constructor; none for embedded images.
    std::shared_ptr<IPackage> packageBacking;
    // Every created object in creation order; position i holds index i.
    std::vector<InteractiveSpritePtr> allObjects;

    // A picture shown while an object of the room's documents (this one or
    // another) is shown, or while it is hidden.
    struct PictureLead {
        platform::DisplayObjectPtr picture;
        std::string document;
        std::string object;
        bool whileShown = true;
    };
    // The pictures not yet tied to their object, which are not drawn; the
    // room ties each once its object's document is registered.
    std::vector<PictureLead> pictureLeads;
};
