/*
 * Draws a display tree over a bitmap's present pixels: they are loaded into a canvas, drawn on and
 * copied back. Without a renderer the bitmap stays unchanged.
 */
#include "platform/display/BitmapData.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace platform {

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& colorTransform) {
    if (width_ <= 0 || height_ <= 0) return;
    render::Canvas canvas(*this);
    if (!canvas.renderer()) return;
    render::Renderer(canvas.renderer()).drawTree(source, matrix, colorTransform);
    canvas.copyTo(*this);
}

}  // namespace platform
