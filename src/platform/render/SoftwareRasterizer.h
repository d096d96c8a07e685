#pragma once

#include <cstdint>

#include <SDL2/SDL.h>

#include "platform/render/DrawTarget.h"

namespace platform::render {

// Opaque 0xFFRRGGBB pixels, a row after another.
struct FramePixels {
    uint32_t* pixels;
    int width;
};

// Draw pictures and polygons into a frame, blending as the window's GL
// renderer does (straight alpha; bilinear sampling with the edge texels
// repeated where smoothing is asked). Only the pixels inside `area` are
// touched, and each is worked out from its own position alone, so a frame
// drawn in pieces equals the frame drawn whole.
void rasterizePicture(FramePixels frame, const PictureDraw& picture, const SDL_Rect& area);
void rasterizePolygon(FramePixels frame, const PolygonDraw& polygon, const SDL_Rect& area);

}  // namespace platform::render
