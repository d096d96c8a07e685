#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Draws a display object and its children into new image data of the given
// size with the software renderer (no window or display needed). The
// object's own transform is replaced by `matrix`.
std::shared_ptr<BitmapData> renderToBitmapData(const DisplayObject& object, int width, int height,
                                               const Matrix& matrix = {}, const ColorTransform& colorTransform = {});

}  // namespace platform
