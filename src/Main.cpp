#include "Main.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "content/levels/Walkthroughs.h"
#include "menu/Menu.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "services/AdManager.h"
#include "services/GameHintsScreen.h"
#include "util/Platform.h"

// GAME_IRON_ID, the ad-mediation service's application key, is a setting of
// the build (CMake cache variable GAME_IRON_ID).

namespace {

using platform::Event;

constexpr std::array<int, Main::HINT_LEVELS> WALKTHROUGH_PAGES = {4, 4, 4, 4, 4, 4, 4, 3, 4, 5, 4, 4, 6, 7, 7, 8};

// The steps of a hint level from its level's folder.
constexpr std::span<const std::string_view> writtenSteps(int hintLevel) {
    for (const LevelWalkthrough& walkthrough : LEVEL_WALKTHROUGHS) {
        if (walkthrough.hintLevel == hintLevel) return walkthrough.steps;
    }
    return {};
}

// Every hint level has its steps, three to a page: a level's page count must
// cover its steps exactly.
constexpr bool pagesFitTheSteps() {
    for (int hintLevel = 1; hintLevel <= Main::HINT_LEVELS; ++hintLevel) {
        const int steps = static_cast<int>(writtenSteps(hintLevel).size());
        if (steps == 0 || WALKTHROUGH_PAGES[hintLevel - 1] != (steps + 2) / 3) return false;
    }
    for (const LevelWalkthrough& walkthrough : LEVEL_WALKTHROUGHS) {
        if (walkthrough.hintLevel < 1 || walkthrough.hintLevel > Main::HINT_LEVELS) return false;
    }
    return true;
}
static_assert(pagesFitTheSteps(), "a level has no walkthrough steps, or they do not fill its page count, three to a page");

// The walkthrough steps in play order, per hint level.
std::vector<std::vector<std::string>> walkthroughSteps() {
    std::vector<std::vector<std::string>> texts;
    for (int hintLevel = 1; hintLevel <= Main::HINT_LEVELS; ++hintLevel) {
        std::vector<std::string>& steps = texts.emplace_back();
        for (const std::string_view step : writtenSteps(hintLevel)) steps.emplace_back(step);
    }
    return texts;
}

void setGlobalVolume(double volume) { platform::SoundLibrary::shared().setGlobalVolume(volume); }

}  // namespace

Main::Main() : _numbers(WALKTHROUGH_PAGES.begin(), WALKTHROUGH_PAGES.end()), _texts(walkthroughSteps()) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() == this && !_started) onAddedToStage();
    });
}

void Main::onAddedToStage() {
    _started = true;
    // First: the root's constructor already resolves paths in the data directory.
    Platform::init(Platform::AMAZON);
    addChild(std::make_shared<Menu>());
    GameHintsScreen::setNumbers(_numbers);
    GameHintsScreen::setTexts(_texts);
    setAdvertisingSettings(*this);
    AdManager::initAds();
    AdManager::initRateBox();
    AdManager::initRewardAds();
    platform::keepAwake(true);
    listenToTheApplication();
}

void Main::setAdvertisingSettings(Main& main) {
    AdManager::main = main.sharedFromThis();
    AdManager::stage = std::static_pointer_cast<platform::Stage>(main.stage()->sharedFromThis());
    AdManager::max_free_hints = 2;
    AdManager::max_get_hints = 15;
    AdManager::hints_type = 1;
    AdManager::reward_ads_use(true);
    AdManager::iron_id = GAME_IRON_ID;
    if (AdManager::iron_id.empty()) platform::trace("No application key of the ad-mediation service is set");
    AdManager::ratebox_id = "air.av.mistgable";
    AdManager::ratebox_interval = 3;
    AdManager::moregames_id = "Ardo+Venn";
}

void Main::listenToTheApplication() {
    auto& application = platform::Application::shared();
    application.addEventListener(Event::ACTIVATE, [](Event&) { setGlobalVolume(1); });
    application.addEventListener(Event::DEACTIVATE, [](Event&) { setGlobalVolume(0); });
    // The application hears only the keys that the stage's listeners left
    // unconsumed, so a Back key here is one the root let through to the device.
    application.addEventListener(platform::KeyboardEvent::KEY_DOWN, [](Event& event) {
        const int key = static_cast<platform::KeyboardEvent&>(event).keyCode();
        if (key == platform::KeyboardEvent::HOME || key == platform::KeyboardEvent::BACK) setGlobalVolume(0);
    });
}

std::shared_ptr<Main> startApplication(platform::Stage& stage) {
    auto main = std::make_shared<Main>();
    stage.addChild(main);
    return main;
}
