/*
 * Shows a BitmapData and stays registered as its viewer for as long as it holds it, so that pixel
 * changes there mark this object changed.
 */
#include "platform/display/Bitmap.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {
    if (data_) data_->addViewer(this);
}

Bitmap::~Bitmap() {
    // The image keeps plain pointers to its viewers and can outlive this object.
    if (data_) data_->removeViewer(this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    if (data_) data_->removeViewer(this);
    data_ = std::move(data);
    if (data_) data_->addViewer(this);
    markChanged();
}

Rectangle Bitmap::localBounds() const {
    if (!data_) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

bool Bitmap::hitTestContent(Point local) const { return localBounds().contains(local); }

}  // namespace platform
