#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

// The application's entry sprite. Once on the stage it starts the game in a
// fixed order: the store platform, the root `Menu` (whose own start-up runs
// as it is added), the walkthrough tables for the hint panel, the
// advertising service's settings and start, the screen kept awake, and the
// global volume tied to the application's activation.
class Main : public platform::Sprite {
public:
    static constexpr int HINT_LEVELS = 16;

    Main();

    // Per hint level (index level - 1; 16 is the secret level): the
    // walkthrough's page count and its steps, three to a page.
    const std::vector<int>& numbers() const { return _numbers; }
    const std::vector<std::vector<std::string>>& texts() const { return _texts; }

private:
    void onAddedToStage();
    static void setAdvertisingSettings(Main& main);
    static void listenToTheApplication();

    const std::vector<int> _numbers;
    const std::vector<std::vector<std::string>> _texts;
    bool _started = false;
};

// Puts a new Main on the stage, which starts the application; the game
// executable and the headless playtest driver both start this way.
std::shared_ptr<Main> startApplication(platform::Stage& stage);
