#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"

namespace platform::render {

// Whether the filter works on the pixels around the object's shape, which
// needs the object drawn offscreen first (glow, drop shadow, bevel).
bool isPixelFilter(const Filter& filter);
bool hasPixelFilters(const FilterList& filters);
// How far, in pixels at `scale`, the list's pixel filters reach beyond the shape.
double pixelFilterReach(const FilterList& filters, double scale);
// The colour change of the list's colour-matrix filters, from their
// diagonals and offsets (mixing between channels is left out).
ColorTransform colorMatrixTransform(const FilterList& filters);
// Applies a glow, drop shadow or gradient bevel to straight-alpha pixels,
// with blur and distance multiplied by `scale`. Blurs are one box pass.
void applyPixelFilter(BitmapData& image, const Filter& filter, double scale);

}  // namespace platform::render
