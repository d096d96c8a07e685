#include "view/SecretRoom.h"

#include <utility>

#include "view/GiftDiamonds.h"

SecretRoom::SecretRoom(std::shared_ptr<IMenuRoot> menu) : SecretRoomDoor(std::move(menu)) { build(); }

void SecretRoom::onClosedDoor() {
    const auto gift = std::make_shared<GiftDiamonds>(menu());
    // The door may be gone (a level start, the Back key) by the time the gift is taken.
    std::weak_ptr<ViewManager> weakSelf = weak_from_this();
    gift->addEventListener(GiftDiamonds::DIAMONDS_TAKEN, [weakSelf](platform::Event&) {
        if (const auto self = weakSelf.lock()) std::static_pointer_cast<SecretRoom>(self)->vaultStep();
    });
    addNewViewMenu(gift->view());
}
