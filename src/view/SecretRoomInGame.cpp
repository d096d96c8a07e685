/*
 * Handles a tap on the closed door with vaultStep, which rereads the count and, at fifteen, plays
 * the vault sound and opens the door.
 */
#include "view/SecretRoomInGame.h"

#include <utility>

#include "platform/Trace.h"

SecretRoomInGame::SecretRoomInGame(std::shared_ptr<IMenuRoot> menu) : SecretRoomDoor(std::move(menu)) { build(); }

void SecretRoomInGame::onClosedDoor() {
    platform::trace("click open door");
    vaultStep();
}
