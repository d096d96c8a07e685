#pragma once

#include <memory>
#include <optional>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/TextureCache.h"

namespace platform {
class TextField;
}

namespace platform::render {

// Draws display trees onto an SDL renderer: the window's, or a software
// renderer over an offscreen image. Transforms go through geometry, so any
// affine transform works for images and fills alike.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);

    // Draws the object with everything in it. Its own transform, alpha and
    // colour transform are replaced by these (its visibility is not asked).
    void drawTree(const DisplayObject& root, const Matrix& matrix, const ColorTransform& color = {});
    // Frees the textures of image data that no longer exists.
    void dropDeadTextures() { textures_.dropDead(); }

private:
    struct State {
        Matrix matrix;
        ColorTransform color;
        BlendMode blend = BlendMode::Normal;
        std::optional<SDL_Rect> clip;
    };

    void drawObject(const DisplayObject& object, State state, const FilterList& filters);
    void drawChild(const DisplayObject& child, const State& parent);
    void drawContent(const DisplayObject& object, const State& state);
    void drawFiltered(const DisplayObject& object, const State& state, const FilterList& filters);
    void drawGraphics(const Graphics& graphics, const State& state);
    void drawText(const TextField& field, const State& state);
    void drawImage(const std::shared_ptr<BitmapData>& data, bool smoothing, const Matrix& matrix, const State& state);
    void drawQuad(SDL_Texture* texture, int width, int height, const Matrix& matrix, SDL_Color tint,
                  const State& state);
    void applyClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* target_;
    TextureCache textures_;
};

}  // namespace platform::render
