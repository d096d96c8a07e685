// Image decoding: PNG and JPEG bytes from packages and bundles. Whatever
// decodes keeps every pixel through a PNG round trip.

#include "FuzzSupport.h"
#include "platform/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = platform::decodeImage(fuzz::bytesOf(data, size));
    if (!image) return 0;
    fuzz::require(image->width() > 0 && image->height() > 0, "an image without pixels decoded");
    fuzz::require(image->width() <= 8192 && image->height() <= 8192, "an image over the size limit decoded");
    const auto again = platform::decodeImage(platform::encodePng(*image));
    fuzz::require(again && again->pixels() == image->pixels(), "a decoded image changed through PNG");
    return 0;
}
