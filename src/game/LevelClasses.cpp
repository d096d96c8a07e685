/*
 * Resolves a full class name to a factory that builds the level, by searching two maps. The game's
 * own rows sit in a constant map, and names registered by tools and tests go into a separate
 * writable one. A lookup asks the constant map first, so a registration can add a name but can't
 * change what a game level's name builds.
 */
#include "game/LevelClasses.h"

#include <map>

#include "escapes/Room.h"
#include "game/levels/Room1/Room1.h"
#include "game/levels/Room2/Room2.h"
#include "game/levels/Room3/Room3.h"
#include "game/levels/Room4/Room4.h"
#include "game/levels/Room5/Room5.h"
#include "game/levels/Room6/Room6.h"
#include "game/levels/Room7/Room7.h"
#include "game/levels/Room8/Room8.h"
#include "game/levels/Room9/Room9.h"
#include "game/levels/Room10/Room10.h"
#include "game/levels/Room11/Room11.h"
#include "game/levels/Room12/Room12.h"
#include "game/levels/Room13/Room13.h"
#include "game/levels/Room14/Room14.h"
#include "game/levels/Room15/Room15.h"
#include "game/levels/RoomSpecial1/RoomSpecial1.h"

namespace {

using Table = std::map<std::string, LevelClasses::Factory>;

// One row per level class of the game.
const Table& gameTable() {
    // Built on the first lookup and kept for the rest of the run; the language initialises a local
    // static once, even when threads race for it. A new level needs both its include above and a
    // row here, and the key must match the requested name letter by letter.
    static const Table table = {
        {"quorlith.game::Room1", [](auto package, int seed) { return std::make_shared<Room1>(std::move(package), seed); }},
        {"quorlith.game::Room2", [](auto package, int seed) { return std::make_shared<Room2>(std::move(package), seed); }},
        {"quorlith.game::Room3", [](auto package, int seed) { return std::make_shared<Room3>(std::move(package), seed); }},
        {"quorlith.game::Room4", [](auto package, int seed) { return std::make_shared<Room4>(std::move(package), seed); }},
        {"quorlith.game::Room5", [](auto package, int seed) { return std::make_shared<Room5>(std::move(package), seed); }},
        {"quorlith.game::Room6", [](auto package, int seed) { return std::make_shared<Room6>(std::move(package), seed); }},
        {"quorlith.game::Room7", [](auto package, int seed) { return std::make_shared<Room7>(std::move(package), seed); }},
        {"quorlith.game::Room8", [](auto package, int seed) { return std::make_shared<Room8>(std::move(package), seed); }},
        {"quorlith.game::Room9", [](auto package, int seed) { return std::make_shared<Room9>(std::move(package), seed); }},
        {"quorlith.game::Room10", [](auto package, int seed) { return std::make_shared<Room10>(std::move(package), seed); }},
        {"quorlith.game::Room11", [](auto package, int seed) { return std::make_shared<Room11>(std::move(package), seed); }},
        {"quorlith.game::Room12", [](auto package, int seed) { return std::make_shared<Room12>(std::move(package), seed); }},
        {"quorlith.game::Room13", [](auto package, int seed) { return std::make_shared<Room13>(std::move(package), seed); }},
        {"quorlith.game::Room14", [](auto package, int seed) { return std::make_shared<Room14>(std::move(package), seed); }},
        {"quorlith.game::Room15", [](auto package, int seed) { return std::make_shared<Room15>(std::move(package), seed); }},
        {"quorlith.game::RoomSpecial1", [](auto package, int seed) { return std::make_shared<RoomSpecial1>(std::move(package), seed); }},
    };
    return table;
}

// Returns a writable reference, so that registration and lookup share one map. It is empty until
// something is registered.
Table& addedForTesting() {
    static Table table;
    return table;
}

}  // namespace

// Returns a copy of the stored factory, so the caller's one doesn't depend on the map. Test the
// result before calling it, because an unknown name gives an empty one.
LevelClasses::Factory LevelClasses::find(const std::string& fullName) {
    if (auto found = gameTable().find(fullName); found != gameTable().end()) return found->second;
    if (auto found = addedForTesting().find(fullName); found != addedForTesting().end()) return found->second;
    return {};
}

// A second registration under the same name replaces the first. One for "quorlith.game::Room7" is
// stored, but find meets the game's row before it.
void LevelClasses::addForTesting(const std::string& fullName, Factory factory) {
    addedForTesting()[fullName] = std::move(factory);
}
