#include "Main.h"
#include "platform/sdl/SdlPlatform.h"

// The game executable: a resizable window in which Main starts the application.
int main() {
    return platform::sdl::runApplication({}, [](platform::Stage& stage) { startApplication(stage); });
}
