#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

// Decodes PNG or JPEG bytes; nullptr for anything else or damaged data, and
// for an image that declares more than 8192 pixels on a side or 32
// megapixels in all (traced, refused before decoding). Safe to call from
// worker threads.
std::shared_ptr<BitmapData> decodeImage(const std::vector<uint8_t>& encoded);
// The bytes that decoding would take (4 a pixel) by the size the PNG or JPEG
// header declares, read without decoding; 0 when it declares none.
uint64_t declaredDecodedBytes(const std::vector<uint8_t>& encoded);
// Encodes as PNG; empty on failure.
std::vector<uint8_t> encodePng(const BitmapData& image);
bool writePng(const BitmapData& image, const std::string& path);

}  // namespace platform
