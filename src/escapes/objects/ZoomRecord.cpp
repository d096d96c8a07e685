/*
 * Computes where a scaled scene must stand so that a chosen point of it comes to the middle of the
 * view, and gives the result to tweens as named properties.
 */
#include "escapes/objects/ZoomRecord.h"

#include <algorithm>

ZoomRecord::ZoomRecord(double centerX, double centerY, double scale, double alpha)
    : centerX(centerX), centerY(centerY), scale(scale), alpha(alpha) {}

ZoomRecord ZoomRecord::makeCenteredRecord(double centerX, double centerY, double scale, int sceneWidth,
                                          int sceneHeight) {
    // With sceneWidth 1000, scale 2 and centerX 100 this gives 500 - 200 = 300, which the clamp to
    // -1000 ... 0 turns into 0.
    double x = sceneWidth / 2.0 - centerX * scale;
    double y = sceneHeight / 2.0 - centerY * scale;
    // Lower bound first, then 0: with a scale below 1 the bounds cross and 0 wins.
    x = std::min(std::max(x, (1 - scale) * sceneWidth), 0.0);
    y = std::min(std::max(y, (1 - scale) * sceneHeight), 0.0);
    return ZoomRecord(x, y, scale, 1);
}

platform::TweenProperties ZoomRecord::displayProperties() const {
    return {{"x", centerX}, {"y", centerY}, {"scaleX", scale}, {"scaleY", scale}, {"alpha", alpha}};
}
