/*
 * Draws the stage into a software frame and copies rectangles of it to the window's surface.
 * present() draws, collects the regions to show and hands them to show(), which converts and
 * pushes them. Frame and surface must have the same size, since both are addressed with the same
 * rectangles.
 */
#include "platform/sdl/SurfacePresenter.h"

namespace platform::sdl {

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window), frame_(0, 0), renderer_(frame_) {}

SDL_Point SurfacePresenter::outputSize() const {
    SDL_Point size{0, 0};
    SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
    return size;
}

void SurfacePresenter::present(const DisplayObject& root, const Matrix& matrix, bool whole) {
    // A resize makes the window a new surface; it is fetched again.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (frame_.size().x != surface->w || frame_.size().y != surface->h) {
        frame_.resize(surface->w, surface->h);
        // The new surface holds nothing of the earlier frames, so the regions from paint() are
        // replaced by the full rectangle below.
        whole = true;
    }
    renderer_.drawTree(root, matrix);
    renderer_.finishFrame();
    std::vector<SDL_Rect> regions = frame_.paint();
    if (whole) regions = {SDL_Rect{0, 0, surface->w, surface->h}};
    if (!regions.empty()) show(surface, regions);
}

void SurfacePresenter::show(SDL_Surface* surface, const std::vector<SDL_Rect>& regions) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = frame_.size().x * 4;
    for (const SDL_Rect& r : regions) {
        // The frame is indexed in pixels, the surface in bytes with its own pitch, as its rows may
        // be padded. In a frame 1280 wide, x 10 and y 2 give pixel 2 * 1280 + 10 = 2570.
        const uint32_t* from = frame_.pixels().data() + size_t(r.y) * frame_.size().x + r.x;
        auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y) * surface->pitch +
                   size_t(r.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, pitch, surface->format->format, to,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, regions.data(), int(regions.size()));
}

}  // namespace platform::sdl
