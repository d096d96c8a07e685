#pragma once

#include <functional>
#include <memory>
#include <string>

#include "escapes/Game.h"

// The level classes of the game, found by their full class names
// ("quorlith.game::Room7", "quorlith.game::RoomSpecial1").
class LevelClasses {
public:
    using Factory = Game::LevelFactory;

    // An empty factory when no class bears the name.
    static Factory find(const std::string& fullName);

    // For tools and tests only: makes a class findable beside the game's
    // own table (for instance a fixture room under a level number that the
    // game never uses). The game's table wins on equal names.
    static void addForTesting(const std::string& fullName, Factory factory);
};
