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
};

// Opens a resizable window, installs the SDL host and audio output, creates
// the Application whose stage is the window in pixels, calls start(stage)
// once and runs the main loop until the window closes. Input: a left press is
// a touch-down, a right press a secondary click, motion and release are
// pointer move and release; Escape is Back (16777238), Home 36, End 35,
// Ctrl+Shift+Delete is Delete (46); focus gained and lost are activate and
// deactivate. Answers the process exit status; failures to start are
// printed to stderr.
int runApplication(const WindowOptions& options, const std::function<void(Stage&)>& start);

}  // namespace platform::sdl
