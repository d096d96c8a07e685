#pragma once

#include <functional>
#include <string>

namespace platform {
class Stage;
}

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Quor Escape";
    int width = 1280;
    int height = 720;
    // Called after every frame presented in the window (probes count and
    // time frames with it); empty: nothing.
    std::function<void()> onPresented;
};

// Opens a resizable window, centred on the screen, installs the SDL host and
// audio output, creates the Application whose stage is the window in pixels,
// calls start(stage) once and runs the main loop until the window closes.
// Input: a left press is a touch-down, a right press a secondary click,
// motion and release are pointer move and release; Escape is Back
// (16777238), Home 36, End 35, Ctrl+Shift+Delete is Delete (46); focus
// gained and lost are activate and deactivate. A Back key that no stage
// listener consumes minimises the window (the application goes to the
// background). A frame is drawn only when the stage's version has changed
// or the window was exposed or resized; where the window's renderer
// rasterises in software, only the regions that changed are drawn and
// shown (WindowPresenter). Answers the process exit status;
// failures to start, also a machine without a display, are printed to
// stderr and answer 1.
int runApplication(const WindowOptions& options, const std::function<void(Stage&)>& start);

}  // namespace platform::sdl
