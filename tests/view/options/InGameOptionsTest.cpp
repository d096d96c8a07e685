/*
 * Checks the options page as opened during a game, which offers the main menu and the right-hand
 * rate button. Going to the main menu must empty the game and overlay layers and leave a new cover
 * as the only view on the menu layer.
 */
#include "view/options/InGameOptions.h"

#include <gtest/gtest.h>

#include "content/layouts/OptionsScreen.h"
#include "escapes/Room.h"
#include "menu/Menu.h"
#include "menu/PressSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using shell_test::press;

// The platform member comes first, so it exists before the menu and options are made and outlives
// both.
class InGameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save::resetForTests();
        menu_ = std::make_shared<Menu>();
        options_ = std::make_shared<InGameOptions>(menu_);
        menu_->viewMenu()->addChild(options_->view());
    }
    // The static cast is unchecked and relies on the page's view being an OptionsScreen.
    const OptionsScreen& screen() const { return static_cast<const OptionsScreen&>(*options_->view()); }

    platform::headless::HeadlessPlatform platform_;
    std::shared_ptr<Menu> menu_;
    std::shared_ptr<InGameOptions> options_;
};

TEST_F(InGameOptionsTest, ShowsMainMenuAndTheRightRateNow) {
    EXPECT_TRUE(screen().mainMenuButton->enabled());
    EXPECT_TRUE(screen().rateNowButton->enabled());
    EXPECT_FALSE(screen().rateNowCenterButton->enabled());
    press(screen().rateNowButton);
    EXPECT_TRUE(AdManager::hasRateApp());
}

TEST_F(InGameOptionsTest, MainMenuClearsTheLayersAndShowsANewCover) {
    auto room = std::make_shared<Room>(std::make_shared<EmptyPackage>(), 1);
    // The game and overlay layers each get a child, so the zero counts below show real clearing.
    menu_->viewGame()->addChild(room);
    menu_->viewOverlay()->addChild(std::make_shared<platform::Sprite>());
    press(screen().mainMenuButton);
    EXPECT_EQ(menu_->viewGame()->numChildren(), 0u);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewMenu()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewMenu()->getChildAt(0)->name(), "CoverScreen");
    // The test's own reference keeps the room alive to be asked: leaving the layer detaches it but
    // does not dispose it.
    EXPECT_FALSE(room->wasDisposed());
}

}  // namespace
