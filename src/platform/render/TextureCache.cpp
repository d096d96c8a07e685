/*
 * Hands out textures keyed by the address of a pixel buffer or, with a colour transform, of an
 * image. An entry records the owner, generation and transform it was uploaded from, and a lookup
 * uploads again only when one of them differs. Each lookup also marks its entry as drawn;
 * finishFrame clears the marks and destroys what had none, so a texture not asked for between two
 * calls is gone after the second.
 */
#include "platform/render/TextureCache.h"

#include <vector>

namespace platform::render {

namespace {

// The maps' keys are bare addresses, which a new buffer can reuse once the old one is freed.
// Comparing owners tells the two apart, and the empty weak_ptr of a new entry matches no live
// buffer.
bool sameOwner(const std::weak_ptr<const PixelBuffer>& held, const std::shared_ptr<const PixelBuffer>& pixels) {
    return !held.owner_before(pixels) && !pixels.owner_before(held) && !held.expired();
}

SDL_Texture* blankTexture(SDL_Renderer* renderer, int width, int height) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : plain_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : transformed_) SDL_DestroyTexture(entry.texture);
}

bool TextureCache::upload(Entry& entry, const BitmapData& data) {
    int width = 0, height = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
    if (!entry.texture || width != data.width() || height != data.height()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = blankTexture(renderer_, data.width(), data.height());
        if (!entry.texture) return false;
    }
    // The row pitch is in bytes, four per ARGB pixel: an image 100 wide has rows of 400.
    if (!entry.transform) {
        SDL_UpdateTexture(entry.texture, nullptr, data.pixels().data(), data.width() * 4);
        return true;
    }
    // The transform goes into a copy, as the buffer may be shared with images shown without it.
    std::vector<uint32_t> pixels(data.pixels().size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = entry.transform->apply(data.pixels()[i]);
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), data.width() * 4);
    return true;
}

SDL_Texture* TextureCache::texture(const std::shared_ptr<BitmapData>& data,
                                   const std::optional<ColorTransform>& transform) {
    if (!data || data->width() <= 0 || data->height() <= 0) return nullptr;
    std::shared_ptr<const PixelBuffer> pixels = data->buffer();
    Entry& entry = transform ? transformed_[data.get()] : plain_[pixels.get()];
    bool fresh = sameOwner(entry.pixels, pixels) && entry.generation == pixels->generation &&
                 entry.transform == transform && entry.texture;
    // Marked before the early return, or a texture that needed no upload would be dropped at the
    // end of the frame.
    entry.drawn = true;
    if (fresh) return entry.texture;
    entry.pixels = pixels;
    entry.generation = pixels->generation;
    entry.transform = transform;
    if (!upload(entry, *data)) {
        // The lookup above has already inserted the entry, so a failed one is taken out again.
        if (transform) transformed_.erase(data.get());
        else plain_.erase(pixels.get());
        return nullptr;
    }
    return entry.texture;
}

template <typename Map>
void TextureCache::dropUndrawnOf(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.drawn) {
            it->second.drawn = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = map.erase(it);
        }
    }
}

void TextureCache::finishFrame() {
    dropUndrawnOf(plain_);
    dropUndrawnOf(transformed_);
}

}  // namespace platform::render
