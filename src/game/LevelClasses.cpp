#include "game/LevelClasses.h"

#include <map>

#include "escapes/Room.h"
#include "game/levels/Room1/Room1.h"
#include "game/levels/Room10/Room10.h"
#include "game/levels/Room4/Room4.h"

namespace {

using Table = std::map<std::string, LevelClasses::Factory>;

// One row per level class of the game.
const Table& gameTable() {
    static const Table table = {
        {"quorlith.game::Room1", [](auto package, int seed) { return std::make_shared<Room1>(std::move(package), seed); }},
        {"quorlith.game::Room10", [](auto package, int seed) { return std::make_shared<Room10>(std::move(package), seed); }},
        {"quorlith.game::Room4", [](auto package, int seed) { return std::make_shared<Room4>(std::move(package), seed); }},
    };
    return table;
}

Table& addedForTesting() {
    static Table table;
    return table;
}

}  // namespace

LevelClasses::Factory LevelClasses::find(const std::string& fullName) {
    if (auto found = gameTable().find(fullName); found != gameTable().end()) return found->second;
    if (auto found = addedForTesting().find(fullName); found != addedForTesting().end()) return found->second;
    return {};
}

void LevelClasses::addForTesting(const std::string& fullName, Factory factory) {
    addedForTesting()[fullName] = std::move(factory);
}
