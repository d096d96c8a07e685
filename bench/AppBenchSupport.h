#pragma once

// Drives the whole application headless for the benchmarks, as the
// playtest driver does: the entry point, the real menu package and level
// bundles, presses through hit testing.
#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "Main.h"
#include "PlaytestDriver.h"
#include "menu/Menu.h"
#include "platform/headless/HeadlessPlatform.h"
#include "view/LevelSelect.h"

class AppBench {
public:
    AppBench() : driver_(platform_, log_) {
        main_ = startApplication(platform_.stage());
        const Menu& root = dynamic_cast<Menu&>(*main_->getChildAt(0));
        const auto deadline = std::chrono::steady_clock::now() + PlaytestDriver::LOAD_TIMEOUT;
        while (!root.coverOnTop()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the cover did not appear");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform_.runFrame();
        }
        driver_.followRooms(LevelSelect::currentRoom, LevelSelect::loading);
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
    std::shared_ptr<Main> main_;
};

// From the cover to the level select.
inline constexpr const char* TO_LEVEL_SELECT = "press CoverScreen.playButton\nwait 1000\n";
// From the level select into level 1.
inline constexpr const char* INTO_LEVEL_1 = "press LevelButtonView[1].icons\nwait 1000\n";
