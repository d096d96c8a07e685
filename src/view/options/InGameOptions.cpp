#include "view/options/InGameOptions.h"

#include "content/layouts/OptionsScreen.h"
#include "services/AdManager.h"
#include "view/Cover.h"

InGameOptions::InGameOptions(std::shared_ptr<IMenuRoot> menu) : Options(std::move(menu)) {
    // The level select keeps the level as its current room while the cover shows.
    registerButton(screen()->mainMenuButton, [this] {
        removeAllViews();
        addNewViewMenu(std::make_shared<Cover>(this->menu())->view());
    });
    registerButton(screen()->rateNowButton, [] { AdManager::rateApp(); });
    screen()->rateNowCenterButton->changeEnabledState(false, false);
}
