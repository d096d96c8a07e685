#pragma once

// Drives the whole application headless for the benchmarks, as the
// playtest driver does: the entry point, the real menu package and level
// bundles, presses through hit testing.
#include <sstream>
#include <stdexcept>
#include <string>

#include "AppStart.h"
#include "PlaytestDriver.h"
#include "platform/headless/HeadlessPlatform.h"

class AppBench {
public:
    AppBench() : driver_(platform_, log_) {
        if (!startApplicationFollowedBy(platform_, driver_)) throw std::runtime_error("the cover did not appear");
    }

    platform::headless::HeadlessPlatform& platform() { return platform_; }

    // Runs playtest commands; throws when one fails.
    void play(const std::string& script) {
        std::istringstream lines(script);
        if (driver_.run(lines) != 0) throw std::runtime_error("script failed: " + log_.str());
        log_.str("");
    }

private:
    platform::headless::HeadlessPlatform platform_;
    std::ostringstream log_;
    PlaytestDriver driver_;
};

// From the cover to the level select.
inline constexpr const char* TO_LEVEL_SELECT = "press CoverScreen.playButton\nwait 1000\n";
// From the level select into level 1.
inline constexpr const char* INTO_LEVEL_1 = "press LevelButtonView[1].icons\nwait 1000\n";
