#pragma once

#include <memory>

#include "view/SecretRoomDoor.h"

// The secret-room door opened from the level select and from the scarab
// counter of a running level: a tap on the closed door brings it up to date.
class SecretRoomInGame : public SecretRoomDoor {
public:
    explicit SecretRoomInGame(std::shared_ptr<IMenuRoot> menu);

private:
    void onClosedDoor() override;
};
