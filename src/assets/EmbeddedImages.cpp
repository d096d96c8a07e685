#include "assets/EmbeddedImages.h"

#include <map>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/Trace.h"

std::shared_ptr<const platform::BitmapData> EmbeddedImages::get(const std::string& assetId) {
    static std::map<std::string, std::shared_ptr<const platform::BitmapData>, std::less<>> decoded;
    auto found = decoded.find(assetId);
    if (found != decoded.end()) return found->second;
    const std::span<const uint8_t> bytes = encoded(assetId);
    std::shared_ptr<const platform::BitmapData> image =
        bytes.empty() ? nullptr : platform::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!image) platform::trace("No embedded image", assetId);
    decoded.emplace(assetId, image);
    return image;
}
