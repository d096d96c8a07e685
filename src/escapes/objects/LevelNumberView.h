#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/IDocument.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "util/packageFormats/IPackage.h"

// The level badge's document, built from embedded pictures: a plate, one
// hidden image per level number and the secret level's label.
class LevelNumberView : public platform::Sprite, public IDocument {
public:
    // The package is kept and not used.
    explicit LevelNumberView(std::shared_ptr<IPackage> package = nullptr);
    // Decodes the badge's pictures, which every view of the run shares, so
    // that the first room of a run is not held back by them.
    static void prepare();

    const std::string& name() const override;
    std::vector<InteractiveSpritePtr> sharedSprites() const override { return {}; }
    void update(double, double) override {}
    std::shared_ptr<platform::Sprite> sprite() override;

    InteractiveSpritePtr background;
    InteractiveSpritePtr n15;
    InteractiveSpritePtr n14;
    InteractiveSpritePtr n13;
    InteractiveSpritePtr n12;
    InteractiveSpritePtr n11;
    InteractiveSpritePtr n10;
    InteractiveSpritePtr n9;
    InteractiveSpritePtr n8;
    InteractiveSpritePtr n7;
    InteractiveSpritePtr n6;
    InteractiveSpritePtr n5;
    InteractiveSpritePtr n4;
    InteractiveSpritePtr n3;
    InteractiveSpritePtr n2;
    InteractiveSpritePtr n1;
    InteractiveSpritePtr nSpecial;

    // n1 ... n15: level k is element k - 1.
    std::vector<InteractiveSpritePtr> nCollection;
};
