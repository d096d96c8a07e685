#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/BitmapData.h"
#include "util/packageFormats/IPackage.h"

// The packed image package (.qep): "QEP0", a count N, N pairs of image and
// mask sizes, then each asset's encoded image and optional mask, all
// integers unsigned 32-bit big-endian. load() reads the file at once,
// throws "Can't read this file" when it is damaged, then decodes the assets
// off the main thread, on all cores, and sends "complete" once all have
// finished. An asset that does not decode is traced and stays empty.
class QuorEscapePackage : public IPackage {
public:
    QuorEscapePackage();
    ~QuorEscapePackage() override;

    // Shows the stored image itself: every bitmap of one asset shares it.
    // Only numbers 0 ... N - 1 are asset ids.
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override;
    bool holds(const AssetId& assetId) const override;
    void dispose() override;
    void load(const std::string& path) override;

    // Decoded images by asset number; none before load and after dispose.
    const std::optional<std::vector<std::shared_ptr<platform::BitmapData>>>& images() const { return images_; }

private:
    struct AssetInfo {
        uint32_t compressedImageSize = 0;
        uint32_t compressedMaskSize = 0;  // 0: no mask
        std::vector<uint8_t> imageBytes;
        std::vector<uint8_t> maskBytes;
    };
    static std::vector<AssetInfo> readAssets(const std::vector<uint8_t>& file);
    static std::shared_ptr<platform::BitmapData> decode(AssetInfo& asset);
    void startDecoding(std::vector<AssetInfo> assets);
    void assetFinished(size_t index, std::shared_ptr<platform::BitmapData> image);

    std::optional<std::vector<std::shared_ptr<platform::BitmapData>>> images_;
    size_t finished_ = 0;
    std::thread worker_;
    // Lets calls queued on the main loop find out whether this package still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
