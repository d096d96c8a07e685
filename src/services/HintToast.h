#pragma once

#include <string>

// A short message in a black band across the top of the stage: it stays for
// a while, then slides up off the screen and is removed. It takes no taps;
// several may overlap, each on its own.
class HintToast {
public:
    static constexpr double DIVISOR = 16;     // text size: the screen's shorter side / 16
    static constexpr double BAND_PART = 7.5;  // band height: the screen's height / 7.5
    static constexpr double BAND_ALPHA = 0.8;

    // Puts the band on top of the advertising service's stage (nothing without one).
    static void show(const std::string& message, double timeMs);
};
