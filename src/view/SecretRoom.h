#pragma once

#include <memory>

#include "view/SecretRoomDoor.h"

// The secret-room door opened from the finish dialog: a tap on the closed
// door offers the missing scarabs as a gift, and the door is brought up to
// date once the gift is taken.
class SecretRoom : public SecretRoomDoor {
public:
    explicit SecretRoom(std::shared_ptr<IMenuRoot> menu);

private:
    void onClosedDoor() override;
};
