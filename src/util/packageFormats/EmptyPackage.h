#pragma once

#include "util/packageFormats/IPackage.h"

// The package of a level built without its content bundle: every image is
// empty, so the documents build and the room works without pictures.
class EmptyPackage : public IPackage {
public:
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override;
    bool holds(const AssetId&) const override { return false; }
    void dispose() override {}
    // Nothing to load: "complete" follows on the next turn of the main loop.
    void load(const std::string& path) override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
