#include "platform/ImageCodec.h"

#include <algorithm>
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
// is damage, one that declares too many pixels is traced.
bool declaredSizeIsAllowed(const std::vector<uint8_t>& bytes, const char* type) {
    std::optional<Size> size = std::strcmp(type, "PNG") == 0 ? pngSize(bytes) : jpegSize(bytes);
    if (!size) return false;
    if (size->width <= MAX_SIDE && size->height <= MAX_SIDE && uint64_t{size->width} * size->height <= MAX_PIXELS) {
        return true;
    }
    trace("Image refused:", type, "of", size->width, "x", size->height, "pixels is too large");
    return false;
}

// The loaders initialise themselves lazily, which is not safe to race.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream over a byte vector: its size, position and the stream's close.
template <class Bytes>
struct VectorStream {
    Bytes& bytes;
    size_t at = 0;

    static VectorStream& of(SDL_RWops* stream) { return *static_cast<VectorStream*>(stream->hidden.unknown.data1); }

    static SDL_RWops* open(Bytes& bytes) {
        SDL_RWops* stream = SDL_AllocRW();
        if (!stream) return nullptr;
        stream->hidden.unknown.data1 = new VectorStream{bytes};
        stream->size = [](SDL_RWops* s) -> Sint64 { return Sint64(of(s).bytes.size()); };
        stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
            VectorStream& self = of(s);
            Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(self.at) : Sint64(self.bytes.size());
            if (base + offset < 0) return -1;
            self.at = size_t(base + offset);
            return Sint64(self.at);
        };
        stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        stream->close = [](SDL_RWops* s) -> int {
            delete &of(s);
            SDL_FreeRW(s);
            return 0;
        };
        return stream;
    }
};

using VectorSource = VectorStream<const std::vector<uint8_t>>;
using VectorSink = VectorStream<std::vector<uint8_t>>;

// Reads the bytes. Past the end it answers how little it read, as any
// stream does, and also fills the rest of the request with zeros: the PNG
// loader ignores the count and would otherwise parse its buffer's stale
// bytes again, a chunk repeated for ever. Zeros are no chunk, so the loader
// stops.
SDL_RWops* vectorReader(const std::vector<uint8_t>& in) {
    SDL_RWops* stream = VectorSource::open(in);
    if (!stream) return nullptr;
    stream->read = [](SDL_RWops* s, void* data, size_t size, size_t count) -> size_t {
        VectorSource& source = VectorSource::of(s);
        if (size == 0 || count == 0) return 0;
        const size_t left = source.at < source.bytes.size() ? source.bytes.size() - source.at : 0;
        const size_t objects = std::min(count, left / size);
        const size_t length = objects * size;
        if (length > 0) std::memcpy(data, source.bytes.data() + source.at, length);
        std::memset(static_cast<uint8_t*>(data) + length, 0, size * count - length);
        source.at += length;
        return objects;
    };
    return stream;
}

// Writes into the bytes, growing them as needed.
SDL_RWops* vectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* stream = VectorSink::open(out);
    if (!stream) return nullptr;
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        VectorSink& sink = VectorSink::of(s);
        size_t length = size * count;
        if (sink.bytes.size() < sink.at + length) sink.bytes.resize(sink.at + length);
        if (length > 0) std::memcpy(sink.bytes.data() + sink.at, data, length);
        sink.at += length;
        return count;
    };
    return stream;
}

}  // namespace

std::shared_ptr<BitmapData> decodeImage(const std::vector<uint8_t>& encoded) {
    const char* type = imageType(encoded);
    if (!type || !declaredSizeIsAllowed(encoded, type)) return nullptr;
    initialiseOnce();
    SDL_RWops* stream = vectorReader(encoded);
    SDL_Surface* loaded = stream ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (!loaded) return nullptr;
    bool transparent = loaded->format->Amask != 0 || SDL_HasColorKey(loaded);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto image = std::make_shared<BitmapData>(argb->w, argb->h, transparent, 0);
    auto& pixels = image->mutablePixels();
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * argb->w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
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
