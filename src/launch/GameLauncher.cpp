#include "Main.h"
#include "platform/sdl/SdlPlatform.h"

#if defined(__SANITIZE_ADDRESS__)
// The GL driver and D-Bus keep allocations until exit, in libraries that are
// unloaded before a leak report could name them. Leaks of our own code are
// found by the headless tests, which check for them. The sanitizer reads this
// only from the executable itself, not from a shared library.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

// The game executable: a resizable window in which Main starts the application.
int main() {
    return platform::sdl::runApplication({}, [](platform::Stage& stage) { startApplication(stage); });
}
