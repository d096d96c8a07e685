#include "platform/sdl/WindowPresenter.h"

#include "platform/sdl/RendererPresenter.h"
#include "platform/sdl/SurfacePresenter.h"

namespace platform::sdl {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER

// Whether the renderer's pixels are worked out by the processor: SDL's own
// software renderer, or OpenGL on one of Mesa's software rasterisers.
bool rasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!SDL_strstr(info.name, "opengl")) return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (!name) return false;
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(name, rasteriser)) return true;
    }
    return false;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The window's own surface, written by the processor and pushed to the
// screen as it is, rather than through a texture that SDL would present
// whole through an accelerated renderer.
bool openSurface(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window) != nullptr;
}

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::create(SDL_Window* window) {
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) return nullptr;
    if (!rasterisesInSoftware(renderer)) return std::make_unique<RendererPresenter>(renderer);
    SDL_DestroyRenderer(renderer);
    if (openSurface(window)) return std::make_unique<SurfacePresenter>(window);
    renderer = createRenderer(window);
    return renderer ? std::make_unique<RendererPresenter>(renderer) : nullptr;
}

}  // namespace platform::sdl
