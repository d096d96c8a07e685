/*
 * Turns picture ids into shared decoded bitmaps, by way of two caches that last for the run: one
 * for plain pictures, one for colour and mask pairs. Both getters go through the same find-or-make
 * helper, which decodes only when the key is new. Masked pictures bypass the plain cache and
 * decode their sources themselves.
 */
#include "assets/EmbeddedImages.h"

#include <map>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/Trace.h"
#include "util/packageFormats/MaskedBitmapData.h"

namespace {

using Decoded = std::map<std::string, std::shared_ptr<const platform::BitmapData>, std::less<>>;

std::shared_ptr<const platform::BitmapData> decode(const std::string& assetId) {
    const std::span<const uint8_t> bytes = EmbeddedImages::encoded(assetId);
    std::shared_ptr<const platform::BitmapData> image =
        bytes.empty() ? nullptr : platform::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!image) platform::trace("No embedded image", assetId);
    return image;
}

// The cached picture under the key, made by make on first use.
template <typename Make>
std::shared_ptr<const platform::BitmapData> kept(Decoded& decoded, const std::string& key, const Make& make) {
    auto found = decoded.find(key);
    // A stored null counts as found, so an id that failed once is not decoded or traced again
    // under the same key.
    if (found != decoded.end()) return found->second;
    return decoded.emplace(key, make()).first->second;
}

}  // namespace

std::shared_ptr<const platform::BitmapData> EmbeddedImages::get(const std::string& assetId) {
    static Decoded decoded;
    return kept(decoded, assetId, [&assetId] { return decode(assetId); });
}

std::shared_ptr<const platform::BitmapData> EmbeddedImages::masked(const std::string& colourId,
                                                                   const std::string& maskId) {
    static Decoded combined;
    return kept(combined, colourId + "|" + maskId, [&]() -> std::shared_ptr<const platform::BitmapData> {
        // An empty colour id asks for the bare mask shape; skipping decode keeps that case out of
        // the trace.
        const auto colour = colourId.empty() ? nullptr : decode(colourId);
        const auto mask = decode(maskId);
        if (!mask) return colour;
        return std::make_shared<MaskedBitmapData>(colour.get(), *mask);
    });
}
