#pragma once

#include "platform/Tween.h"

// A target presentation of a scene in the scene stack's container: the
// scene's position (named after a centre, but it is the top-left corner),
// its scale on both axes and its opacity.
class ZoomRecord {
public:
    explicit ZoomRecord(double centerX = 0, double centerY = 0, double scale = 1, double alpha = 1);

    // A record that brings the scene point (centerX, centerY) to the middle of
    // a sceneWidth x sceneHeight view, clamped so that a scene scaled by 1 or
    // more still covers the whole view.
    static ZoomRecord makeCenteredRecord(double centerX, double centerY, double scale, int sceneWidth,
                                         int sceneHeight);

    // x, y, scaleX, scaleY and alpha, as handed to the tweens.
    platform::TweenProperties displayProperties() const;

    double centerX;
    double centerY;
    double scale;
    double alpha;
};
