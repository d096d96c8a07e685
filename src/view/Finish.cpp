#include "view/Finish.h"

#include <utility>

#include "content/layouts/FinishScreen.h"
#include "view/IMenuRoot.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "view/Cover.h"
#include "view/FeedbackBubble.h"
#include "view/SecretRoom.h"

Finish::Finish(std::shared_ptr<IMenuRoot> menu) : ViewManager(std::move(menu)) {
    const auto root = this->menu();
    _screen = std::make_shared<FinishScreen>(root ? root->menuPackage() : nullptr);
    registerButton(_screen->proceedButton, [this] { onProceed(); });
    registerButton(_screen->secretRoomButton, [this] { onSecretRoom(); });
    // The face is chosen once, when the dialog is built.
    const bool opened = Save::getSecretRoomOpened();
    _screen->proceedButton->changeEnabledState(opened, false);
    _screen->wellDone->changeEnabledState(opened, false);
    _screen->secretRoomButton->changeEnabledState(!opened, false);
    FeedbackBubble::addTo(*_screen, opened ? FEEDBACK_SECRET_ROOM_OPENED : FEEDBACK_DIAMONDS);
    setView(_screen);
}

void Finish::onProceed() {
    // Taking the dialog off may end it; the root outlives it.
    const auto keep = shared_from_this();
    removeMyView();
    addNewViewMenu(std::make_shared<Cover>(menu())->view());
    AdManager::showMoreGames();
}

void Finish::onSecretRoom() {
    const auto keep = shared_from_this();
    removeMyView();
    addNewViewMenu(std::make_shared<Cover>(menu())->view());
    addNewViewMenu(std::make_shared<SecretRoom>(menu())->view());
}
