#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "util/ByteArray.h"

class Room;

// The road of a level, as the views see it: every start of a level goes
// through showRoom, and the room it built last stays current while the
// player is in the menus.
class ILevelRoad {
public:
    // Builds a level and hands the room over, or reports that it could not.
    using RoomFactory = std::function<void(int level, std::function<void(std::shared_ptr<Room>)> onRoomReady,
                                           std::function<void()> onLoadFailed)>;
    // Starts reading a level's content ahead of the factory's call for it;
    // the read counts while what it answers is kept.
    using RoomPrefetch = std::function<std::shared_ptr<const void>(int level)>;

    virtual ~ILevelRoad() = default;

    // Starts level (1 to 15, or 666): covers the screen, has the level built
    // and puts it in place of everything shown. save is a replay stream to
    // play on the new room.
    virtual void showRoom(int level, std::optional<ByteArray> save = std::nullopt) = 0;
    // The room showRoom built last, or none.
    virtual std::shared_ptr<Room> currentRoom() const = 0;
    // Whether the last start of a level has neither shown its room nor failed yet.
    virtual bool loading() const = 0;
};
