/*
 * Holds image pixels in a buffer that copies share until one of them writes. A write goes through
 * mutablePixels(), which detaches a shared buffer, and then markChanged(), which stamps a new
 * generation and marks the bitmaps showing the image. Generations come from a single counter, so a
 * result cached under one, such as the opacity check, holds until the next write is marked.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/display/Bitmap.h"

namespace platform {

namespace {

uint64_t nextGeneration() {
    // Counting starts at 1, so opaqueCheckedAt_ at its initial 0 matches no buffer.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

constexpr uint32_t OPAQUE = 0xFF000000;

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0) throw std::invalid_argument("BitmapData: negative size");
    // An image that is not transparent gets full alpha here and again in setPixel32() and
    // fillRect(): fill 0x00123456 is stored as 0xFF123456.
    pixels_ = std::make_shared<PixelBuffer>(PixelBuffer{
        std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), transparent ? fill : fill | OPAQUE),
        nextGeneration()});
}

BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_),
      height_(other.height_),
      transparent_(other.transparent_),
      disposed_(other.disposed_),
      pixels_(other.pixels_) {}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    disposed_ = other.disposed_;
    pixels_ = other.pixels_;
    // The viewers stay with this image, whose pixels have just been replaced. The generation came
    // along with the shared buffer, so no new one is needed.
    for (Bitmap* viewer : viewers_) viewer->markChanged();
    return *this;
}

BitmapData::~BitmapData() = default;

bool BitmapData::isOpaque() const {
    if (opaqueCheckedAt_ != generation()) {
        // An empty image counts as not opaque, though all_of() alone would give true.
        opaque_ = !pixels().empty() &&
                  std::all_of(pixels().begin(), pixels().end(), [](uint32_t p) { return (p & OPAQUE) == OPAQUE; });
        opaqueCheckedAt_ = generation();
    }
    return opaque_;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels()[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    mutablePixels()[static_cast<size_t>(y) * width_ + x] = transparent_ ? argb : argb | OPAQUE;
    markChanged();
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    // Edges are rounded and then clamped to the image: at width 10, left -2.4 and right 3.6 become
    // 0 and 4 and fill columns 0 to 3.
    int left = static_cast<int>(std::clamp(std::lround(rect.left()), 0L, static_cast<long>(width_)));
    int right = static_cast<int>(std::clamp(std::lround(rect.right()), 0L, static_cast<long>(width_)));
    int top = static_cast<int>(std::clamp(std::lround(rect.top()), 0L, static_cast<long>(height_)));
    int bottom = static_cast<int>(std::clamp(std::lround(rect.bottom()), 0L, static_cast<long>(height_)));
    if (left >= right || top >= bottom) return;
    uint32_t value = transparent_ ? argb : argb | OPAQUE;
    std::vector<uint32_t>& pixels = mutablePixels();
    for (int y = top; y < bottom; ++y) {
        auto row = pixels.begin() + static_cast<size_t>(y) * width_;
        std::fill(row + left, row + right, value);
    }
    markChanged();
}

std::vector<uint32_t>& BitmapData::mutablePixels() {
    detach();
    return pixels_->values;
}

void BitmapData::detach() {
    // A pointer handed out by buffer() counts as an owner too, so its holder keeps the old pixels
    // when this image is written to.
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<PixelBuffer>(PixelBuffer{pixels_->values, nextGeneration()});
}

void BitmapData::markChanged() {
    // The number is stored in the buffer itself, so a write has to detach first, or the images
    // sharing the buffer would get the new number as well.
    pixels_->generation = nextGeneration();
    for (Bitmap* viewer : viewers_) viewer->markChanged();
}

void BitmapData::dispose() {
    // Takes a new empty buffer instead of clearing the old one, which clones may still use.
    pixels_ = std::make_shared<PixelBuffer>(PixelBuffer{{}, nextGeneration()});
    width_ = 0;
    height_ = 0;
    disposed_ = true;
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const { return std::make_shared<BitmapData>(*this); }

void BitmapData::addViewer(Bitmap* bitmap) { viewers_.push_back(bitmap); }

void BitmapData::removeViewer(Bitmap* bitmap) { std::erase(viewers_, bitmap); }

}  // namespace platform
