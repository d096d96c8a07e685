/*
 * Checks the options page as opened from the menu, where the centred rate button takes the place
 * of the main menu and right-hand rate buttons.
 */
#include "view/options/MenuOptions.h"

#include <gtest/gtest.h>

#include "content/layouts/OptionsScreen.h"
#include "menu/Menu.h"
#include "menu/PressSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "services/AdManager.h"

namespace {

TEST(MenuOptionsTest, ShowsOnlyTheCentredRateNowWhichRates) {
    // Declared first, so that it is there before the menu and destroyed after it.
    platform::headless::HeadlessPlatform platform;
    Save::resetForTests();
    auto menu = std::make_shared<Menu>();
    auto options = std::make_shared<MenuOptions>(menu);
    const auto& screen = static_cast<const OptionsScreen&>(*options->view());
    EXPECT_TRUE(screen.rateNowCenterButton->enabled());
    EXPECT_FALSE(screen.rateNowButton->enabled());
    EXPECT_FALSE(screen.mainMenuButton->enabled());

    shell_test::press(screen.rateNowCenterButton);
    EXPECT_TRUE(AdManager::hasRateApp());
    // One press opens exactly one link.
    EXPECT_EQ(platform.host().openedLinks.size(), 1u);
}

}  // namespace
