#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/DrawTarget.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}

namespace platform::render {

// Draws display trees onto a draw target: an SDL renderer (the window's, or
// a software renderer over an offscreen image) or the window's software
// frame. Transforms go through geometry, so any affine transform works for
// images and fills alike.
//
// An object with glow, drop-shadow or bevel filters is drawn offscreen and
// filtered once; the filtered picture is kept and drawn again
// until the object or anything in it changes (its version), or it is drawn
// at another scale, rotation, sub-pixel offset, colour or clip. Moving it by
// whole pixels or fading it reuses the picture.
//
// Children that lie wholly under an opaque sibling covering the whole
// target are not drawn.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);
    explicit Renderer(DrawTarget& target) : target_(target) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the object with everything in it. Its own transform, alpha and
    // colour transform are replaced by these (its visibility is not asked).
    void drawTree(const DisplayObject& root, const Matrix& matrix, const ColorTransform& color = {});
    // Call after each frame: frees the textures and the filtered pictures
    // that this frame did not draw.
    void finishFrame();

private:
    struct State {
        Matrix matrix;
        ColorTransform color;
        BlendMode blend = BlendMode::Normal;
        std::optional<SDL_Rect> clip;
    };
    // What a filtered picture depends on, with positions relative to the
    // whole-pixel part of the object's offset.
    struct FilteredKey {
        uint64_t version = 0;
        Matrix matrix;
        ColorTransform color;
        SDL_Rect box{};
        std::optional<SDL_Rect> clip;
        bool operator==(const FilteredKey& other) const;
    };
    struct FilteredPicture {
        FilteredKey key;
        std::shared_ptr<BitmapData> image;
        bool drawn = false;
    };

    void drawObject(const DisplayObject& object, State state, const FilterList& filters);
    void drawChild(const DisplayObject& child, const State& parent);
    void drawContent(const DisplayObject& object, const State& state);
    void drawFiltered(const DisplayObject& object, const State& state, const FilterList& filters);
    // Draws the object offscreen and filters it; false when it cannot.
    bool renderFiltered(const DisplayObject& object, const State& state, const FilterList& filters,
                        const SDL_Rect& box, FilteredPicture& picture);
    // The index of the topmost child that hides every child below it.
    size_t firstShownChild(const DisplayObjectContainer& container, const State& state) const;
    void drawGraphics(const Graphics& graphics, const State& state);
    void drawText(const TextField& field, const State& state);
    void drawImage(const std::shared_ptr<BitmapData>& data, bool smoothing, const Matrix& matrix, const State& state);
    void drawPicture(const std::shared_ptr<BitmapData>& data, std::optional<ColorTransform> transform,
                     bool smoothing, const Matrix& matrix, SDL_Color tint, const State& state);

    // Set when the renderer makes its own target.
    std::unique_ptr<DrawTarget> ownTarget_;
    DrawTarget& target_;
    std::unordered_map<const DisplayObject*, FilteredPicture> filtered_;
};

}  // namespace platform::render
