#pragma once

#include <memory>

#include <SDL2/SDL.h>

#include "platform/display/DisplayObject.h"

namespace platform::sdl {

// Draws the stage's frames and shows them in the window.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // Drawing through the window's accelerated renderer, or, where that
    // renderer rasterises in software itself (or none can be made), in our
    // own software frame that shows only the regions that changed; nullptr
    // when the window can be drawn in neither way.
    static std::unique_ptr<WindowPresenter> create(SDL_Window* window);

    // The size drawn on, in pixels: the stage's size.
    virtual SDL_Point outputSize() const = 0;
    // Draws the tree and shows it; `whole` when the window lost what it
    // showed (exposed, resized) and all of it must be shown again.
    virtual void present(const DisplayObject& root, const Matrix& matrix, bool whole) = 0;
};

}  // namespace platform::sdl
