/*
 * Switches off the Main Menu and side Rate Now buttons of the shared page, which the base
 * constructor has already built.
 */
#include "view/options/MenuOptions.h"

#include "content/layouts/OptionsScreen.h"
#include "services/AdManager.h"

MenuOptions::MenuOptions(std::shared_ptr<IMenuRoot> menu) : Options(std::move(menu)) {
    registerButton(screen()->rateNowCenterButton, [] { AdManager::rateApp(); });
    screen()->mainMenuButton->changeEnabledState(false, false);
    screen()->rateNowButton->changeEnabledState(false, false);
}
