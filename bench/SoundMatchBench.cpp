// Matching one gameplay message against a level's table of 40 patterns
// (with brace groups) and then the common table, as a room does per message.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "export/ExporterSupportSound.h"

namespace {

class LevelTable : public ExporterSupportSound {
public:
    LevelTable() {
        const char* scenes[] = {"Main", "Crane", "Desk", "Safe", "Door", "Shelf", "Window", "Chest"};
        // 8 scenes and 5 pattern shapes share no common factor, so the 40 values of i pair each
        // scene with each shape exactly once.
        for (int i = 0; i < 40; ++i) {
            std::string scene = std::string("Room7") + scenes[i % 8];
            switch (i % 5) {
                // Needs no number to stay unique: i = 0, 5, 10 up to 35 picks eight different
                // scenes.
                case 0: defineSounds(scene + ".handle{1|2|3}.used.$", {"Room7_Handle"}); break;
                // For i = 6 this gives SceneStack.{push|pop}.Room7Window6, which differs from the
                // message SceneStack.push.Room7Window by its digit.
                case 1: defineSounds("SceneStack.{push|pop}." + scene + std::to_string(i), {"Common_WoodWalk"}); break;
                case 2: defineSounds(scene + ".{red|green|blue}Button" + std::to_string(i) + ".used.!key", {"Room7_Click"}); break;
                // No scene name here, so the number alone tells these eight patterns apart; i = 38
                // gives the one for Inventory.add.rope38.
                case 3: defineSounds("Inventory.add.{crowbar|rope|key}" + std::to_string(i), {"Room7_Pickup"}); break;
                case 4: defineSounds(scene + ".lever{Big|Small}" + std::to_string(i) + ".{show|hide}", {"Room7_Lever"}); break;
            }
        }
    }
};

class CommonTable : public ExporterSupportSound {
public:
    CommonTable() {
        defineSounds("SceneStack.push.$", {"Common_WoodWalk", "Common_StoneWalk"});
        defineSounds("SceneStack.pop.$", {"Common_Back"});
        defineSounds("Inventory.add.$", {"Common_Pickup"});
        defineSounds("$.{diamond|ruby|scarab}.hide", {"Common_Diamond"});
        defineSounds("$.$Lock.next", {"Common_LockClick"});
        defineSounds("$.swap.$.$", {"Common_Swap"});
        defineSounds("actor.show", {"Common_Actor"});
        defineSounds("room.exit.roomFinished", {"Common_Exit"});
        defineSounds("$.$Door.used.$", {"Common_DoorLocked"});
        defineSounds("$.$.used.emptyHanded", {"Common_Tap"});
    }
};

const std::vector<std::string> MESSAGES = {
    "Room7Crane.handle3.used.emptyHanded",  // early in the level table
    "Room3Main.scarab.hide",                // the common table
    "Room7Desk.drawer.used.emptyHanded",    // falls through to the common table's last
    "SceneStack.push.Room7Window",          // common table
    "Room7Main.nothing.show",               // matches nowhere
    "Inventory.add.rope38",                 // late in the level table
};

// Both tables are built before the timed loop. One iteration matches one message, so the reported
// time averages over hits and misses.
void BM_MatchGameplayMessage(benchmark::State& state) {
    LevelTable level;
    CommonTable common;
    size_t next = 0;
    for (auto _ : state) {
        const std::string& message = MESSAGES[next];
        // Wraps round, so index 5 is followed by 0.
        next = (next + 1) % MESSAGES.size();
        const std::vector<std::string>* sounds = level.match(message);
        // Null means that the level table had no match. Only then is the common table searched, so
        // Room7Main.nothing.show pays for both searches and leaves sounds null.
        if (!sounds) sounds = common.match(message);
        // Counts as a use of the result, so that the compiler cannot drop the lookups.
        benchmark::DoNotOptimize(sounds);
    }
}
BENCHMARK(BM_MatchGameplayMessage);

}  // namespace
