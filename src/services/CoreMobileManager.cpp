/*
 * Computes the placement of a dialog, its text and its backdrop for a screen size and scale mode.
 * Sizes are first worked out in screen pixels, then divided by the scale the mode applies to the
 * stage, so that the stage's own scaling brings them back to the intended size. The backdrop is
 * the design area widened or cut to the visible area and shifted by the alignment.
 * getAlertParameter feeds the current stage into computeAlertParameter, which reads no outside
 * state.
 */
#include "services/CoreMobileManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/display/Stage.h"
#include "services/AdManager.h"

namespace {

// Stores into whole-number fields cut toward zero; out-of-range and undefined
// values are pinned so that no conversion overflows.
int toInt(double value) {
    // NaN would pass through clamp, and casting it is undefined. It arises from 0 / 0, for example
    // when an empty screen is laid out in a scaled mode.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

struct AlignmentPoint {
    double x, y;
};

// The share of the spare width and height by which the backdrop's corner moves: with 100 units
// spare, Top gives x = -50 and TopRight x = -100.
AlignmentPoint alignmentPoint(StageAlign align) {
    switch (align) {
        case StageAlign::TopLeft: return {0, 0};
        case StageAlign::Top: return {-0.5, 0};
        case StageAlign::TopRight: return {-1, 0};
        case StageAlign::Left: return {0, -0.5};
        case StageAlign::Right: return {-1, -0.5};
        case StageAlign::BottomLeft: return {0, -1};
        case StageAlign::Bottom: return {-0.5, -1};
        case StageAlign::BottomRight: return {-1, -1};
        case StageAlign::Centre: break;
    }
    return {-0.5, -0.5};
}

}  // namespace

AlertParameter CoreMobileManager::getAlertParameter(double divisor, double dialogWidth, double dialogHeight) {
    return computeAlertParameter(currentScreen(), divisor, dialogWidth, dialogHeight);
}

AlertScreen CoreMobileManager::currentScreen() {
    AlertScreen screen;
    screen.declaredWidth = DECLARED_WIDTH;
    screen.declaredHeight = DECLARED_HEIGHT;
    if (const auto stage = AdManager::stage.lock()) {
        screen.screenWidth = stage->stageWidth();
        screen.screenHeight = stage->stageHeight();
    }
    return screen;
}

AlertParameter CoreMobileManager::computeAlertParameter(const AlertScreen& screen, double divisor, double dialogWidth,
                                                        double dialogHeight) {
    const double ws = screen.screenWidth, hs = screen.screenHeight;
    const double wd = screen.declaredWidth, hd = screen.declaredHeight;
    const double shorter = std::min(ws, hs);
    const double dh = shorter / divisor;
    // A 1280x720 screen with divisor 2 and a 400x300 dialog gives dh = 360 and dw = 480.
    const double dw = dh * dialogWidth / dialogHeight;
    const int t = toInt(shorter / divisor);
    const double sx = ws / wd, sy = hs / hd;
    const double smin = std::min(sx, sy), smax = std::max(sx, sy);
    const AlignmentPoint a = alignmentPoint(screen.align);

    AlertParameter p;
    int ew = 0, eh = 0;
    switch (screen.scaleMode) {
        case StageScaleMode::ExactFit:
            p.dialogInitWidth = toInt(dw / sx);
            p.dialogInitHeight = toInt(dh / sy);
            p.txtInitSize = toInt(t / sy);
            p.bgInitWidth = toInt(wd);
            p.bgInitHeight = toInt(hd);
            break;
        case StageScaleMode::ShowAll:
            p.dialogInitWidth = toInt(dw / smin);
            p.dialogInitHeight = toInt(dh / smin);
            p.txtInitSize = toInt(t / smin);
            // The axis with the larger scale has bars beside the content, and the backdrop must
            // cover them. For 960x640 on a 1920x640 screen, sx = 2 and sy = 1, so ew = 960 and the
            // backdrop is 1920 wide, at x = -480 when centred. Rounding up leaves no uncovered
            // strip.
            if (sx > sy) {
                ew = toInt(std::ceil((ws - wd * sy) / sy));
            } else {
                eh = toInt(std::ceil((hs - hd * sx) / sx));
            }
            p.bgInitWidth = toInt(wd + ew);
            p.bgInitHeight = toInt(hd + eh);
            p.bgInitX = toInt(ew * a.x);
            p.bgInitY = toInt(eh * a.y);
            break;
        case StageScaleMode::NoScale:
            p.dialogInitWidth = toInt(dw);
            p.dialogInitHeight = toInt(dh);
            p.txtInitSize = t;
            // Negative when the screen is smaller than the design; the shift then goes right or
            // down.
            ew = toInt(ws - wd);
            eh = toInt(hs - hd);
            p.bgInitWidth = toInt(ws);
            p.bgInitHeight = toInt(hs);
            p.bgInitX = toInt(ew * a.x);
            p.bgInitY = toInt(eh * a.y);
            break;
        case StageScaleMode::NoBorder:
            p.dialogInitWidth = toInt(dw / smax);
            p.dialogInitHeight = toInt(dh / smax);
            p.txtInitSize = toInt(t / smax);
            // Here the axis with the smaller scale is cropped. On the same 1920x640 screen eh =
            // 320, so the backdrop is 320 high and starts at y = 160 when centred. Rounding the
            // cut down keeps the backdrop from falling short.
            if (sx > sy) {
                eh = toInt(std::floor((hd * sx - hs) / sx));
            } else {
                ew = toInt(std::floor((wd * sy - ws) / sy));
            }
            p.bgInitWidth = toInt(wd - ew);
            p.bgInitHeight = toInt(hd - eh);
            p.bgInitX = toInt(-ew * a.x);
            p.bgInitY = toInt(-eh * a.y);
            break;
    }
    // Dividing by 2.0 keeps half units; a dialog larger than the backdrop gets a negative offset.
    p.dialogInitX = (p.bgInitWidth - p.dialogInitWidth) / 2.0;
    p.dialogInitY = (p.bgInitHeight - p.dialogInitHeight) / 2.0;
    p.txtInitX = p.bgInitWidth / 2.0;
    p.txtInitY = p.bgInitHeight / 2.0;
    return p;
}
