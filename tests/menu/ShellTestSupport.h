#pragma once

// Helpers for the shell's tests: a headless platform with the process-wide
// state of the game reset, the root started on its stage, and waiting for
// the menu package (which decodes on worker threads).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/layouts/CoverScreen.h"
#include "PressSupport.h"
#include "core/Configuration.h"
#include "fixtures/ContentTestSupport.h"
#include "menu/Menu.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "save/UnsavedProgressNotice.h"
#include "services/AdManager.h"
#include "util/Platform.h"
#include "view/Cover.h"
#include "view/LevelSelect.h"

namespace shell_test {

// Puts back what the start-up of the previous test changed.
inline void resetGameState() {
    Platform::resetForTests();
    Save::resetForTests();
    Cover::resetForTests();
    Configuration::screenWidth = -1;
    Configuration::screenHeight = -1;
    Configuration::reserveAdArea = true;
    AdManager::reset();
    UnsavedProgressNotice::resetForTests();
}

// The top child of the menu layer as a document of that class, or nullptr.
template <class Document> Document* topOfMenu(const Menu& menu) {
    const auto& layer = *menu.viewMenu();
    if (layer.numChildren() == 0) return nullptr;
    return dynamic_cast<Document*>(layer.getChildAt(layer.numChildren() - 1).get());
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() { resetGameState(); }
    ~ShellTest() override { resetGameState(); }

    // A root on the stage, started up; its cover comes once the package has loaded.
    std::shared_ptr<Menu> startMenu() {
        Platform::init(Platform::AMAZON);
        auto menu = std::make_shared<Menu>();
        headless.stage().addChild(menu);
        return menu;
    }

    bool waitForCover(const Menu& menu) {
        return content_test::runFramesUntil(headless, [&] { return topOfMenu<CoverScreen>(menu) != nullptr; });
    }

    // How often the sound of that name was played.
    int timesPlayed(const std::string& name) {
        int count = 0;
        for (const auto& sound : headless.audio().played) count += sound.name == name;
        return count;
    }

    platform::headless::HeadlessPlatform headless{1280, 720};
};

}  // namespace shell_test
