#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"

namespace platform::render {

// Textures of image data for one SDL renderer, uploaded again when the
// pixels' generation changes and dropped at the end of a frame that did not
// draw them: a driver that draws in software keeps a copy of every texture's
// pixels, so the pictures of screens no longer shown would stay resident
// twice while their images are kept for later. Images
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
    // Call after each frame: frees the textures it did not draw.
    void finishFrame();

private:
    struct Entry {
        std::weak_ptr<const PixelBuffer> pixels;
        uint64_t generation = 0;
        std::optional<ColorTransform> transform;
        SDL_Texture* texture = nullptr;
        bool drawn = true;
    };
    bool upload(Entry& entry, const BitmapData& data);
    template <typename Map>
    static void dropUndrawnOf(Map& map);

    SDL_Renderer* renderer_;
    // Plain and colour-transformed copies are kept apart so that one image
    // shown both ways does not upload every time.
    std::unordered_map<const PixelBuffer*, Entry> plain_;
    std::unordered_map<const BitmapData*, Entry> transformed_;
};

}  // namespace platform::render
