#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/IDocument.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "util/packageFormats/IPackage.h"

// The inventory strip's picture, a screen document of embedded bitmaps: the
// background, six highlight backgrounds under the item cells' "container"
// and six highlight foregrounds over it, slot 1 at the top.
class InventoryView : public platform::Sprite, public IDocument {
public:
    // The package is kept and not used: every picture is embedded.
    explicit InventoryView(std::shared_ptr<IPackage> package = nullptr);

    const std::string& name() const override;
    std::vector<InteractiveSpritePtr> sharedSprites() const override { return {}; }
    void update(double, double) override {}
    std::shared_ptr<platform::Sprite> sprite() override;

    InteractiveSpritePtr background;
    InteractiveSpritePtr selectedItemBackground6;
    InteractiveSpritePtr selectedItemBackground5;
    InteractiveSpritePtr selectedItemBackground4;
    InteractiveSpritePtr selectedItemBackground3;
    InteractiveSpritePtr selectedItemBackground2;
    InteractiveSpritePtr selectedItemBackground1;
    InteractiveSpritePtr container;
    InteractiveSpritePtr selectedItemForeground6;
    InteractiveSpritePtr selectedItemForeground5;
    InteractiveSpritePtr selectedItemForeground4;
    InteractiveSpritePtr selectedItemForeground3;
    InteractiveSpritePtr selectedItemForeground2;
    InteractiveSpritePtr selectedItemForeground1;

    // Slot order: element 0 is the highlight of slot 1.
    std::vector<InteractiveSpritePtr> selectedItemBackgroundCollection;
    std::vector<InteractiveSpritePtr> selectedItemForegroundCollection;
};
