#include "util/packageFormats/EmptyPackage.h"

#include "platform/Timers.h"

std::shared_ptr<platform::Bitmap> EmptyPackage::createBitmap(const AssetId&) {
    return std::make_shared<platform::Bitmap>(nullptr);
}

void EmptyPackage::load(const std::string&) {
    std::weak_ptr<bool> alive = alive_;
    platform::callLater([this, alive] {
        if (!alive.expired()) dispatchEvent(platform::Event::COMPLETE);
    });
}
