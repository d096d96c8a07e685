#pragma once

#include <memory>

#include "escapes/Room.h"

class FixtureCloseup;
class FixtureItems;
class FixtureMain;

// A small room of the fixture documents, for checking the driver and the
// engine. Test-only: the driver registers it under a level number that the
// game never uses; the game's own level table does not know it.
class FixtureRoom : public Room {
public:
    static constexpr int FIXTURE_LEVEL = 99;

    FixtureRoom(std::shared_ptr<IPackage> packageBacking, int seed);

    // Makes FIXTURE_LEVEL build this room.
    static void registerForTesting();

private:
    std::shared_ptr<FixtureMain> main_;
    std::shared_ptr<FixtureCloseup> closeup_;
    std::shared_ptr<FixtureItems> items_;
};
