/*
 * Builds the rating dialog and closes it on either button, with Rate going on to AdManager.
 */
#include "view/Rate.h"

#include <utility>

#include "content/layouts/RateScreen.h"
#include "view/IMenuRoot.h"
#include "services/AdManager.h"
#include "view/FeedbackBubble.h"

Rate::Rate(std::shared_ptr<IMenuRoot> menu) : ViewManager(std::move(menu)) {
    const auto root = this->menu();
    _screen = std::make_shared<RateScreen>(root ? root->menuPackage() : nullptr);
    registerButton(_screen->rateButton, [this] {
        // Closing may release this dialog, so nothing after it uses a member.
        removeMyView();
        AdManager::rateApp();
    });
    registerButton(_screen->skipButton, [this] { removeMyView(); });
    FeedbackBubble::addTo(*_screen, FEEDBACK);
    setView(_screen);
}
