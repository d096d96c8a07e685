#pragma once

#include <SDL2/SDL.h>

#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDrawTarget.h"
#include "platform/sdl/WindowPresenter.h"

namespace platform::sdl {

// Draws frames in software and copies only the regions that changed into
// the window's surface, pushing just those to the screen: where the
// window's renderer rasterises in software anyway, drawing and presenting
// the whole window every frame costs a core, a flickering flame a sliver.
class SurfacePresenter : public WindowPresenter {
public:
    // The window must have its surface (no renderer).
    explicit SurfacePresenter(SDL_Window* window);

    SDL_Point outputSize() const override;
    void present(const DisplayObject& root, const Matrix& matrix, bool whole) override;

private:
    void show(SDL_Surface* surface, const std::vector<SDL_Rect>& regions);

    SDL_Window* window_;
    render::SoftwareDrawTarget frame_;
    render::Renderer renderer_;
};

}  // namespace platform::sdl
