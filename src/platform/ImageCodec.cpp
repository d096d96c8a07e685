#include "platform/ImageCodec.h"

#include <cstring>
#include <fstream>
#include <mutex>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace platform {

namespace {

const char* imageType(const std::vector<uint8_t>& bytes) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return "PNG";
    if (bytes.size() >= sizeof jpeg && std::memcmp(bytes.data(), jpeg, sizeof jpeg) == 0) return "JPG";
    return nullptr;
}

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

}  // namespace

std::shared_ptr<BitmapData> decodeImage(const std::vector<uint8_t>& encoded) {
    const char* type = imageType(encoded);
    if (!type) return nullptr;
    initialiseOnce();
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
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
