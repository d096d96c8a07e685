#include "platform/sdl/SdlPlatform.h"

// The game executable. Until the entry sprite exists it shows an empty stage.
int main() {
    return platform::sdl::runApplication({}, [](platform::Stage&) {});
}
