#include "view/GiftDiamonds.h"

#include <utility>

#include "content/layouts/GiftDiamondsScreen.h"
#include "view/IMenuRoot.h"
#include "save/Save.h"
#include "view/FeedbackBubble.h"

GiftDiamonds::GiftDiamonds(std::shared_ptr<IMenuRoot> menu) : ViewManager(std::move(menu)) {
    const auto root = this->menu();
    _screen = std::make_shared<GiftDiamondsScreen>(root ? root->menuPackage() : nullptr);
    registerButton(_screen->takeButton, [this] { onTake(); });
    registerButton(_screen->laterButton, [this] { removeMyView(); });
    FeedbackBubble::addTo(*_screen, FEEDBACK);
    setView(_screen);
}

void GiftDiamonds::onTake() {
    // The event is raised on this view after it has left the menu layer.
    const auto keep = shared_from_this();
    removeMyView();
    Save::enableAllDiamonds();
    dispatchEvent(DIAMONDS_TAKEN);
}
