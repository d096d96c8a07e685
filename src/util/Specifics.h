#pragma once

// Store-specific hooks; nothing is needed on this platform.
class Specifics {
public:
    void goToFullscreen();
};
