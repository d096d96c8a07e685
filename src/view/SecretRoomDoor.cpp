/*
 * Shows the scarab count from the save record as lit sockets or an open door, and starts the
 * secret level from the open one. The subclass constructor runs build, which creates the screen,
 * brings it up to date and wires both doors. Later changes of the count reach the screen through
 * vaultStep. A tap on the open door goes to startSecretLevel, by way of the LoadSave dialog if a
 * replay is stored.
 */
#include "view/SecretRoomDoor.h"

#include <utility>

#include "content/layouts/DiamondDoorScreen.h"
#include "core/Configuration.h"
#include "view/ILevelRoad.h"
#include "view/IMenuRoot.h"
#include "platform/SoundLibrary.h"
#include "save/Save.h"
#include "view/LoadSave.h"

// Leaves _screen empty: build must run before vaultStep or syncDoor, which use it unchecked.
SecretRoomDoor::SecretRoomDoor(std::shared_ptr<IMenuRoot> menu) : ViewManager(std::move(menu)) {}

void SecretRoomDoor::build() {
    const auto root = menu();
    _screen = std::make_shared<DiamondDoorScreen>(root ? root->menuPackage() : nullptr);
    registerButton(_screen->backButton, [this] { removeMyView(); });
    // Shown doors take taps as buttons do.
    _screen->openDoor->setButtonMode(true);
    _screen->door->setButtonMode(true);
    syncDoor();
    registerArea(_screen->openDoor, [this] { onOpenDoor(); });
    registerArea(_screen->door, [this] { onClosedDoor(); });
    setView(_screen);
}

void SecretRoomDoor::vaultStep() {
    // Played before syncDoor, from the count alone, so a call with all fifteen collected sounds
    // even if the door already stands open.
    if (Save::diamondsCollected() == ALL_DIAMONDS) {
        platform::SoundLibrary::shared().play(VAULT_SOUND, Configuration::soundGroup);
    }
    syncDoor();
}

void SecretRoomDoor::syncDoor() {
    const int collected = Save::diamondsCollected();
    // The message asks for the scarabs only while the door is shut.
    _screen->message->changeEnabledState(collected < ALL_DIAMONDS, false);
    // All sockets are cleared first, so the result does not depend on what was lit before. At
    // fifteen they stay cleared and the open door takes over.
    for (const auto& diamond : _screen->diamondCollection) diamond->changeEnabledState(false, false);
    if (collected == ALL_DIAMONDS) {
        _screen->openDoor->changeEnabledState(true, false);
        _screen->door->changeEnabledState(false, false);
        return;
    }
    // A count of 4 lights sockets 0 to 3; the collection must hold at least as many sockets as the
    // count.
    for (int i = 0; i < collected; ++i) _screen->diamondCollection[i]->changeEnabledState(true, false);
}

void SecretRoomDoor::onOpenDoor() {
    if (!Save::getRoomReplayData(SECRET_LEVEL)) {
        startSecretLevel(false);
        return;
    }
    // The dialog's actions hold this view, because it may leave the stage before one of them runs.
    const auto self = std::static_pointer_cast<SecretRoomDoor>(shared_from_this());
    auto onLoad = [self] { self->startSecretLevel(true); };
    auto onReset = [self] {
        Save::eraseRoomReplay(SECRET_LEVEL);
        self->startSecretLevel(false);
    };
    addNewViewMenu(std::make_shared<LoadSave>(menu(), onLoad, onReset)->view());
}

void SecretRoomDoor::startSecretLevel(bool resume) {
    // The stream is read when the level starts: it is the one stored then.
    std::optional<ByteArray> replay;
    // A resume that finds no stored replay passes an empty one, just like a fresh start.
    if (resume) {
        if (auto stored = Save::getRoomReplayData(SECRET_LEVEL)) replay = ByteArray(*stored);
    }
    if (auto root = menu()) root->road().showRoom(SECRET_LEVEL, std::move(replay));
}
