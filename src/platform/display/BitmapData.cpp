#include "platform/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

// Generations are unique across all images, so that a renderer's cache
// cannot mistake a new image at a reused address for an old one.
uint64_t nextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

constexpr uint32_t OPAQUE = 0xFF000000;

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent), generation_(nextGeneration()) {
    if (width < 0 || height < 0) throw std::invalid_argument("BitmapData: negative size");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), transparent ? fill : fill | OPAQUE);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = transparent_ ? argb : argb | OPAQUE;
    markChanged();
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    int left = static_cast<int>(std::clamp(std::lround(rect.left()), 0L, static_cast<long>(width_)));
    int right = static_cast<int>(std::clamp(std::lround(rect.right()), 0L, static_cast<long>(width_)));
    int top = static_cast<int>(std::clamp(std::lround(rect.top()), 0L, static_cast<long>(height_)));
    int bottom = static_cast<int>(std::clamp(std::lround(rect.bottom()), 0L, static_cast<long>(height_)));
    if (left >= right || top >= bottom) return;
    uint32_t value = transparent_ ? argb : argb | OPAQUE;
    for (int y = top; y < bottom; ++y) {
        auto row = pixels_.begin() + static_cast<size_t>(y) * width_;
        std::fill(row + left, row + right, value);
    }
    markChanged();
}

void BitmapData::markChanged() { generation_ = nextGeneration(); }

void BitmapData::dispose() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    disposed_ = true;
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(0, 0, transparent_);
    copy->width_ = width_;
    copy->height_ = height_;
    copy->disposed_ = disposed_;
    copy->pixels_ = pixels_;
    return copy;
}

}  // namespace platform
