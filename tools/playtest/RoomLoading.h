#pragma once

#include <functional>
#include <memory>

#include "platform/headless/HeadlessPlatform.h"

class Room;

// Level creation hands the room over once its bundle has decoded on worker
// threads: start calls its ready or failed callback at once or later.
using RoomCreation = std::function<void(std::function<void(std::shared_ptr<Room>)> onReady,
                                        std::function<void()> onFailed)>;

// Runs frames, paced by real time, until the room is ready; none when it
// failed or did not come within the driver's load timeout.
std::shared_ptr<Room> awaitRoom(platform::headless::HeadlessPlatform& platform, const RoomCreation& start);
