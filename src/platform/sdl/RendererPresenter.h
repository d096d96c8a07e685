/*
 * Declares a presenter that takes over an SDL renderer and shares it with the drawing code.
 * Copying is deleted because the destructor destroys that renderer, and a copy would destroy it a
 * second time.
 */
#pragma once

#include <SDL2/SDL.h>

#include "platform/render/Renderer.h"
#include "platform/sdl/WindowPresenter.h"

namespace platform::sdl {

// Draws every frame whole through the window's SDL renderer (owned).
class RendererPresenter : public WindowPresenter {
public:
    explicit RendererPresenter(SDL_Renderer* target) : target_(target), renderer_(target) {}
    ~RendererPresenter() override;
    RendererPresenter(const RendererPresenter&) = delete;
    RendererPresenter& operator=(const RendererPresenter&) = delete;

    SDL_Point outputSize() const override;
    void present(const DisplayObject& root, const Matrix& matrix, bool whole) override;

private:
    SDL_Renderer* target_;
    render::Renderer renderer_;
};

}  // namespace platform::sdl
