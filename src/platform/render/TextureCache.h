#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"

namespace platform::render {

// Textures of image data for one SDL renderer, uploaded again when the
// pixels' generation changes and dropped when the pixels have gone. Images
// that share their pixels (clones) share one plain texture; colour-
// transformed textures are kept per image, as images sharing pixels may be
// shown with different transforms at once.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the data as it is, or with a colour transform worked
    // into its pixels; nullptr when it cannot be made.
    SDL_Texture* texture(const std::shared_ptr<BitmapData>& data, const std::optional<ColorTransform>& transform);
    // Frees the textures whose data no longer exists.
    void dropDead();

private:
    struct Entry {
        std::weak_ptr<const PixelBuffer> pixels;
        std::weak_ptr<const BitmapData> image;  // for transformed entries
        uint64_t generation = 0;
        std::optional<ColorTransform> transform;
        SDL_Texture* texture = nullptr;

        bool dead() const { return pixels.expired() || (transform && image.expired()); }
    };
    bool upload(Entry& entry, const BitmapData& data);
    template <typename Map>
    static void dropDeadOf(Map& map);

    SDL_Renderer* renderer_;
    // Plain and colour-transformed copies are kept apart so that one image
    // shown both ways does not upload every time.
    std::unordered_map<const PixelBuffer*, Entry> plain_;
    std::unordered_map<const BitmapData*, Entry> transformed_;
};

// Makes a texture for a one-off image (the caller destroys it).
SDL_Texture* createTexture(SDL_Renderer* renderer, const BitmapData& data);

}  // namespace platform::render
