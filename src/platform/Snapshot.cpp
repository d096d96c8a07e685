/*
 * Draws a display tree onto a canvas made for this one call; without a renderer the drawing is
 * skipped and the canvas is still asked for its image.
 */
#include "platform/Snapshot.h"

#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace platform {

std::shared_ptr<BitmapData> renderToBitmapData(const DisplayObject& object, int width, int height, const Matrix& matrix,
                                               const ColorTransform& colorTransform) {
    render::Canvas canvas(width, height);
    if (canvas.renderer()) render::Renderer(canvas.renderer()).drawTree(object, matrix, colorTransform);
    return canvas.toBitmapData();
}

}  // namespace platform
