#include "util/packageFormats/QuorEscapePackage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "util/packageFormats/DecodeOnAllCores.h"
#include "util/packageFormats/MaskedBitmapData.h"

namespace {

constexpr const char* MAGIC = "QEP0";
constexpr const char* DAMAGED = "Can't read this file";
constexpr size_t SIZE_PAIR = 8;

// Reads big-endian integers and byte runs, refusing to read past the end.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - position_; }

    uint32_t readUnsignedInt() {
        require(4);
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | bytes_[position_++];
        return value;
    }

    std::vector<uint8_t> readBytes(size_t count) {
        require(count);
        std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                                 bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return out;
    }

private:
    void require(size_t count) const {
        if (count > remaining()) throw std::runtime_error(DAMAGED);
    }
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
};

}  // namespace

QuorEscapePackage::QuorEscapePackage() = default;

QuorEscapePackage::~QuorEscapePackage() {
    if (worker_.joinable()) worker_.join();
}

std::vector<QuorEscapePackage::AssetInfo> QuorEscapePackage::readAssets(const std::vector<uint8_t>& file) {
    Reader reader(file);
    const std::vector<uint8_t> magic = reader.readBytes(4);
    if (std::string(magic.begin(), magic.end()) != MAGIC) throw std::runtime_error(DAMAGED);
    const uint32_t count = reader.readUnsignedInt();
    // Sizes come from outside: check them against the file before allocating.
    if (count > reader.remaining() / SIZE_PAIR) throw std::runtime_error(DAMAGED);
    std::vector<AssetInfo> assets(count);
    uint64_t dataSize = 0;
    for (AssetInfo& asset : assets) {
        asset.compressedImageSize = reader.readUnsignedInt();
        asset.compressedMaskSize = reader.readUnsignedInt();
        dataSize += uint64_t{asset.compressedImageSize} + asset.compressedMaskSize;
    }
    if (dataSize > reader.remaining()) throw std::runtime_error(DAMAGED);
    for (AssetInfo& asset : assets) {
        asset.imageBytes = reader.readBytes(asset.compressedImageSize);
        if (asset.compressedMaskSize != 0) asset.maskBytes = reader.readBytes(asset.compressedMaskSize);
    }
    return assets;
}

void QuorEscapePackage::load(const std::string& path) {
    const auto file = platform::files::readBytes(path);
    if (!file) throw std::runtime_error(DAMAGED);
    std::vector<AssetInfo> assets = readAssets(*file);
    images_.emplace(assets.size());
    finished_ = 0;
    if (assets.empty()) {
        // Nothing to decode: complete on the next turn, never inside load.
        std::weak_ptr<bool> alive = alive_;
        platform::callLater([this, alive] {
            if (!alive.expired()) dispatchEvent(platform::Event::COMPLETE);
        });
        return;
    }
    startDecoding(std::move(assets));
}

std::shared_ptr<platform::BitmapData> QuorEscapePackage::decode(AssetInfo& asset) {
    std::shared_ptr<platform::BitmapData> image = platform::decodeImage(asset.imageBytes);
    asset.imageBytes = {};
    if (asset.compressedMaskSize == 0) return image;
    std::shared_ptr<platform::BitmapData> mask = platform::decodeImage(asset.maskBytes);
    asset.maskBytes = {};
    if (!image || !mask) return nullptr;
    return std::make_shared<MaskedBitmapData>(image.get(), *mask);
}

void QuorEscapePackage::startDecoding(std::vector<AssetInfo> assets) {
    std::weak_ptr<bool> alive = alive_;
    worker_ = std::thread([this, alive, assets = std::move(assets)]() mutable {
        const auto finish = [this, alive](size_t index, std::shared_ptr<platform::BitmapData> image) {
            if (!platform::Application::exists()) return;
            platform::Application::shared().post([this, alive, index, image] {
                if (!alive.expired()) assetFinished(index, image);
            });
        };
        const std::vector<size_t> outOfMemory =
            decodeOnAllCores(assets.size(), [&](size_t index) { finish(index, decode(assets[index])); });
        // An asset that did not fit in memory counts as one that does not decode.
        for (size_t index : outOfMemory) finish(index, nullptr);
    });
}

void QuorEscapePackage::assetFinished(size_t index, std::shared_ptr<platform::BitmapData> image) {
    if (!images_ || index >= images_->size()) return;  // disposed meanwhile
    if (!image) platform::trace("Can't decode image", index, "of the packed image package");
    (*images_)[index] = std::move(image);
    if (++finished_ == images_->size()) dispatchEvent(platform::Event::COMPLETE);
}

std::shared_ptr<platform::Bitmap> QuorEscapePackage::createBitmap(const AssetId& assetId) {
    if (!holds(assetId)) return std::make_shared<platform::Bitmap>();
    return std::make_shared<platform::Bitmap>((*images_)[static_cast<size_t>(std::get<int>(assetId))]);
}

bool QuorEscapePackage::holds(const AssetId& assetId) const {
    const int* number = std::get_if<int>(&assetId);
    return images_ && number && *number >= 0 && static_cast<size_t>(*number) < images_->size();
}

void QuorEscapePackage::dispose() {
    if (!images_) return;
    for (const auto& image : *images_) {
        if (image) image->dispose();
    }
    images_.reset();
}
