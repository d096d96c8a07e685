#include "platform/ImageCodec.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/Trace.h"

namespace platform {

namespace {

const char* imageType(const std::vector<uint8_t>& bytes) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return "PNG";
    if (bytes.size() >= sizeof jpeg && std::memcmp(bytes.data(), jpeg, sizeof jpeg) == 0) return "JPG";
    return nullptr;
}

// Decoders allocate what the header declares before reading any pixel, so
// a few bytes could ask for gigabytes: the size is read and judged first.
constexpr uint32_t MAX_SIDE = 8192;
constexpr uint64_t MAX_PIXELS = 32ull << 20;

struct Size {
    uint32_t width;
    uint32_t height;
};

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at, int length) {
    uint32_t value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// A PNG opens with its IHDR chunk: length, "IHDR", width, height.
std::optional<Size> pngSize(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return Size{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

// Whether every chunk up to IEND lies within the bytes. The PNG loader
// reads chunks as their lengths say and does not stop at the end of its
// stream: past it, it would parse stale bytes of its buffer again, or skip
// a length of gigabytes, for ever or nearly.
bool pngChunksFit(const std::vector<uint8_t>& bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const uint32_t length = bigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 12) return false;
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += 12 + size_t{length};
        if (end) return true;
    }
    return false;
}

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first start-of-frame segment of a JPEG holds its height and width;
// the segments before it are skipped by their lengths. Stray bytes between
// segments are skipped as the decoder skips them, so that none can hide a
// frame from this reading that the decoder would find.
std::optional<Size> jpegSize(const std::vector<uint8_t>& bytes) {
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        const uint8_t marker = bytes[at + 1];
        if (bytes[at] != 0xFF || marker == 0xFF || marker == 0x00) {  // a stray, fill or stuffed byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // segments without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or data before any frame
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        if (isStartOfFrame(marker)) {
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Answers whether the image may be decoded: a header that declares no size
// and a PNG whose chunks run past its end are damage, a size of too many
// pixels is traced.
bool mayDecode(const std::vector<uint8_t>& bytes, const char* type) {
    const bool png = std::strcmp(type, "PNG") == 0;
    if (png && !pngChunksFit(bytes)) return false;
    std::optional<Size> size = png ? pngSize(bytes) : jpegSize(bytes);
    if (!size) return false;
    if (size->width <= MAX_SIDE && size->height <= MAX_SIDE && uint64_t{size->width} * size->height <= MAX_PIXELS) {
        return true;
    }
    trace("Image refused:", type, "of", size->width, "x", size->height, "pixels is too large");
    return false;
}

}  // namespace

uint64_t declaredDecodedBytes(const std::vector<uint8_t>& encoded) {
    const char* type = imageType(encoded);
    if (!type) return 0;
    const std::optional<Size> size = std::strcmp(type, "PNG") == 0 ? pngSize(encoded) : jpegSize(encoded);
    return size ? uint64_t{size->width} * size->height * 4 : 0;
}

namespace {

// SDL works out the CPU's features on first use, unguarded: threads that ask
// first at the same moment (decoders starting together) can leave it sure
// that the CPU lacks SSE and MMX, and its pixel code then blends and scales
// by other paths, a shade apart, for the rest of the run. Asked here, before
// main, there is only one thread.
[[maybe_unused]] const size_t simdAlignment = SDL_SIMDGetAlignment();

// The loaders initialise themselves lazily, which is not safe to race.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream that writes into a byte vector, growing it as needed.
struct VectorSink {
    std::vector<uint8_t>& bytes;
    size_t at = 0;
};

VectorSink& sinkOf(SDL_RWops* stream) { return *static_cast<VectorSink*>(stream->hidden.unknown.data1); }

SDL_RWops* vectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->hidden.unknown.data1 = new VectorSink{out};
    stream->size = [](SDL_RWops* s) -> Sint64 { return Sint64(sinkOf(s).bytes.size()); };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        VectorSink& sink = sinkOf(s);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(sink.at) : Sint64(sink.bytes.size());
        if (base + offset < 0) return -1;
        sink.at = size_t(base + offset);
        return Sint64(sink.at);
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        VectorSink& sink = sinkOf(s);
        size_t length = size * count;
        if (sink.bytes.size() < sink.at + length) sink.bytes.resize(sink.at + length);
        if (length > 0) std::memcpy(sink.bytes.data() + sink.at, data, length);
        sink.at += length;
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        delete &sinkOf(s);
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

// Writes a decoded surface's pixels as ARGB into `pixels` (its size). Plain
// formats are converted straight into them: a whole-image copy less at the
// moment every core decodes at once. Palettes and colour keys, which only a
// surface conversion turns into alpha, go through one.
bool convertInto(SDL_Surface* loaded, std::vector<uint32_t>& pixels) {
    const int rowBytes = loaded->w * 4;
    if (!loaded->format->palette && !SDL_HasColorKey(loaded)) {
        return SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, pixels.data(), rowBytes) == 0;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * argb->w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(rowBytes));
    }
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

std::shared_ptr<BitmapData> decodeImage(const std::vector<uint8_t>& encoded) {
    const char* type = imageType(encoded);
    if (!type || !mayDecode(encoded, type)) return nullptr;
    initialiseOnce();
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (!loaded) return nullptr;
    const bool transparent = loaded->format->Amask != 0 || SDL_HasColorKey(loaded);
    auto image = std::make_shared<BitmapData>(loaded->w, loaded->h, transparent, 0);
    const bool converted = convertInto(loaded, image->mutablePixels());
    SDL_FreeSurface(loaded);
    if (!converted) return nullptr;
    image->markChanged();
    return image;
}

std::vector<uint8_t> encodePng(const BitmapData& image) {
    std::vector<uint8_t> bytes;
    if (image.width() <= 0 || image.height() <= 0) return bytes;
    initialiseOnce();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels().data()), image.width(), image.height(),
                                           32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return bytes;
    SDL_RWops* stream = vectorWriter(bytes);
    bool saved = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) bytes.clear();
    return bytes;
}

bool writePng(const BitmapData& image, const std::string& path) {
    std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace platform
