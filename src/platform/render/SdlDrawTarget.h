#pragma once

#include <SDL2/SDL.h>

#include "platform/render/DrawTarget.h"
#include "platform/render/TextureCache.h"

namespace platform::render {

// Draws through an SDL renderer (the window's, or a software renderer over
// an offscreen image) with geometry, keeping the pictures as its textures.
class SdlDrawTarget : public DrawTarget {
public:
    explicit SdlDrawTarget(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

    SDL_Point size() const override;
    void drawPicture(const PictureDraw& picture) override;
    void fillPolygon(const PolygonDraw& polygon) override;
    void finishFrame() override { textures_.finishFrame(); }

private:
    void applyClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* renderer_;
    TextureCache textures_;
};

}  // namespace platform::render
