/*
 * Redraws everything on each call, so the flag for a whole redraw is ignored. The renderer's
 * finishFrame must follow drawTree, as it ends the frame that the tree was drawn in.
 */
#include "platform/sdl/RendererPresenter.h"

namespace platform::sdl {

RendererPresenter::~RendererPresenter() { SDL_DestroyRenderer(target_); }

SDL_Point RendererPresenter::outputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(target_, &size.x, &size.y);
    return size;
}

void RendererPresenter::present(const DisplayObject& root, const Matrix& matrix, bool) {
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    // Drawing starts unclipped, whatever clip was set before.
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_RenderClear(target_);
    renderer_.drawTree(root, matrix);
    renderer_.finishFrame();
    SDL_RenderPresent(target_);
}

}  // namespace platform::sdl
