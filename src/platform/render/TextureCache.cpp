#include "platform/render/TextureCache.h"

#include <vector>

namespace platform::render {

namespace {

bool sameTransform(const std::optional<ColorTransform>& a, const std::optional<ColorTransform>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->redMultiplier == b->redMultiplier && a->greenMultiplier == b->greenMultiplier &&
           a->blueMultiplier == b->blueMultiplier && a->alphaMultiplier == b->alphaMultiplier &&
           a->redOffset == b->redOffset && a->greenOffset == b->greenOffset && a->blueOffset == b->blueOffset &&
           a->alphaOffset == b->alphaOffset;
}

bool sameOwner(const std::weak_ptr<BitmapData>& held, const std::shared_ptr<BitmapData>& data) {
    return !held.owner_before(data) && !data.owner_before(held) && !held.expired();
}

SDL_Texture* blankTexture(SDL_Renderer* renderer, int width, int height) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
}

}  // namespace

SDL_Texture* createTexture(SDL_Renderer* renderer, const BitmapData& data) {
    SDL_Texture* texture = blankTexture(renderer, data.width(), data.height());
    if (texture) SDL_UpdateTexture(texture, nullptr, data.pixels().data(), data.width() * 4);
    return texture;
}

TextureCache::~TextureCache() {
    for (auto* map : {&plain_, &transformed_}) {
        for (auto& [key, entry] : *map) SDL_DestroyTexture(entry.texture);
    }
}

bool TextureCache::upload(Entry& entry, const BitmapData& data) {
    int width = 0, height = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
    if (!entry.texture || width != data.width() || height != data.height()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = blankTexture(renderer_, data.width(), data.height());
        if (!entry.texture) return false;
    }
    if (!entry.transform) {
        SDL_UpdateTexture(entry.texture, nullptr, data.pixels().data(), data.width() * 4);
        return true;
    }
    std::vector<uint32_t> pixels(data.pixels().size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = entry.transform->apply(data.pixels()[i]);
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), data.width() * 4);
    return true;
}

SDL_Texture* TextureCache::texture(const std::shared_ptr<BitmapData>& data,
                                   const std::optional<ColorTransform>& transform) {
    if (!data || data->width() <= 0 || data->height() <= 0) return nullptr;
    auto& map = transform ? transformed_ : plain_;
    Entry& entry = map[data.get()];
    bool fresh = sameOwner(entry.owner, data) && entry.generation == data->generation() &&
                 sameTransform(entry.transform, transform) && entry.texture;
    if (fresh) return entry.texture;
    entry.owner = data;
    entry.generation = data->generation();
    entry.transform = transform;
    if (!upload(entry, *data)) {
        map.erase(data.get());
        return nullptr;
    }
    return entry.texture;
}

void TextureCache::dropDead() {
    for (auto* map : {&plain_, &transformed_}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace platform::render
