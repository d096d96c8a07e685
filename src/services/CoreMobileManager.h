#pragma once

// Sizes full-screen dialogs and their text from the physical screen, so that
// they keep one size relative to the screen whatever the stage's scale mode.

enum class StageScaleMode { ExactFit, ShowAll, NoBorder, NoScale };
enum class StageAlign { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, Centre };

// What the layout reads of the stage at a call.
struct AlertScreen {
    double declaredWidth = 0, declaredHeight = 0;  // the root's content size as built
    double screenWidth = 0, screenHeight = 0;      // the full screen in pixels
    StageScaleMode scaleMode = StageScaleMode::NoScale;
    StageAlign align = StageAlign::TopLeft;
};

// The background rectangle is in stage coordinates; the dialog and the text
// centre are relative to the background's top-left corner.
struct AlertParameter {
    int dialogInitWidth = 0, dialogInitHeight = 0;
    double dialogInitX = 0, dialogInitY = 0;
    int txtInitSize = 0;
    double txtInitX = 0, txtInitY = 0;
    int bgInitWidth = 0, bgInitHeight = 0;
    int bgInitX = 0, bgInitY = 0;
};

class CoreMobileManager {
public:
    // The root's declared content size: the interface's design size.
    static constexpr double DECLARED_WIDTH = 960;
    static constexpr double DECLARED_HEIGHT = 640;

    // For the current stage: the dialog's height and the text size are the
    // screen's shorter side / divisor; of the dialog's natural size only the
    // ratio counts. Nothing is clamped.
    static AlertParameter getAlertParameter(double divisor, double dialogWidth = 1, double dialogHeight = 1);
    static AlertParameter computeAlertParameter(const AlertScreen& screen, double divisor, double dialogWidth = 1,
                                                double dialogHeight = 1);
    // The stage as the game sets it up: unscaled, aligned top left. Without
    // a stage the screen is empty.
    static AlertScreen currentScreen();
};
