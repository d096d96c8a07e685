#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/display/BitmapData.h"

// The pictures compiled into the game: the images of the embedded layouts,
// which documents such as the in-game overlay build from without a package.
class EmbeddedImages {
public:
    // The picture, decoded on first use and kept for the run; nullptr (traced)
    // for an id that is not embedded or bytes that do not decode.
    static std::shared_ptr<const platform::BitmapData> get(const std::string& assetId);
    // The colour image with the mask's red channel as its alpha (white in the
    // mask's shape without a colour image), made on first use and kept for
    // the run; its two sources are not kept. The colour image alone when the
    // mask is missing; nullptr when both are.
    static std::shared_ptr<const platform::BitmapData> masked(const std::string& colourId, const std::string& maskId);
    // The encoded bytes (PNG or JPEG); empty for an id that is not embedded.
    // Written by tools/artgen at build time.
    static std::span<const uint8_t> encoded(const std::string& assetId);
};
