#pragma once

#include <memory>

#include "escapes/Room.h"

class BlocksDrawer;
class BlocksHall;
class BlocksItems;

// A small room wired with the engine's building blocks, for showing the
// replay bytes with the driver: a guide line that waits, a lamp, a drawer
// close-up with a hammer, a box opened with it. Test-only, like FixtureRoom.
class BlocksFixtureRoom : public Room {
public:
    static constexpr int FIXTURE_LEVEL = 98;

    BlocksFixtureRoom(std::shared_ptr<IPackage> packageBacking, int seed);

    // Makes FIXTURE_LEVEL build this room.
    static void registerForTesting();

private:
    std::shared_ptr<BlocksHall> hall_;
    std::shared_ptr<BlocksDrawer> drawer_;
    std::shared_ptr<BlocksItems> items_;
};
