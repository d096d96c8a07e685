/*
 * Plays level 7 in process through text scripts and checks both the output lines and the live room
 * objects. The fixture keeps one session and its current room; play runs a script on that room,
 * and restart swaps in a new one so that several cases can share a test. Scripts either follow the
 * shortest play up to a chosen input or tap straight at objects to reach a state sooner. The tests
 * cover the starting layout, refused inputs, ladder bars, the tile puzzle, the crane's handle
 * sequence and the scroll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room7/Room7Crane.h"
#include "content/levels/Room7/Room7Main.h"
#include "content/levels/Room7/Room7PuzzleZoom.h"
#include "escapes/Inventory.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::Lines;
using level_test::Names;

constexpr int LEVEL = 7;

const level_test::LevelFolder& room7() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room7");
    return folder;
}

// The first inputs of the shortest play, each with its wait.
std::string shortestPlayUpTo(const std::string& input) {
    // The matching input itself is left out, so the caller can go on with its own version of that
    // step. The argument is a prefix: press Room7Crane.handle stops before the first press of any
    // handle. If nothing matches, the whole play is returned.
    const Lines inputs = level_test::inputsOf(level_test::read(room7().shortestPlay()));
    const auto end = std::find_if(inputs.begin(), inputs.end(), [&](const auto& line) { return line.starts_with(input); });
    return level_test::joined(inputs, 0, static_cast<size_t>(end - inputs.begin()));
}

// Taps (straight at the objects) that open the box, place the dynamite and
// solve the tile puzzle without taking a ladder bar, back in the main view.
std::string puzzleSolvedWithoutBars() {
    // The order matters: the crowbar opens the box, the box gives the dynamite, and the dynamite
    // has to be placed before the tiles accept taps.
    std::string script =
        "tap Room7Ladders.crowbar\nwait 600\nitem crowbar\ntap Room7Box.box\nwait 600\n"
        "tap Room7Box.dynamite\nwait 600\nitem dynamite\ntap Room7Main.PlaceBomb\nwait 600\n"
        "tap Room7Main.puzzleZoom\nwait 1000\n";
    // Read the numbers in pairs, each pair swapping two tiles, 14 swaps in all. They fill the
    // places from 0 upwards: the start has tile 4 in place 0 and tile 0 in place 13, so tapping 4
    // and 0 puts tile 0 home. Tile 12 gets home as a side effect of the swap of 12 and 8. The list
    // fits only the starting layout checked in the seed test below.
    for (int tile : {4, 0, 15, 1, 13, 2, 14, 3, 7, 4, 10, 5, 12, 6, 10, 7, 12, 8, 14, 9, 11, 10, 14, 11, 14, 13, 15, 14})
        script += "tap Room7PuzzleZoom.swapPuzzle_slice" + std::to_string(tile) + "\n";
    return script + "wait 1000\n";
}

bool has(const Lines& lines, const std::string& line) { return std::ranges::find(lines, line) != lines.end(); }

class Room7Test : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no test sees another's room.
    void SetUp() override { room = session.playNewRoom(); }

    // The level from its start again, alone on the stage.
    void restart() {
        // The old room has to be dropped while the pointer still refers to it; after the
        // assignment it could no longer be named.
        session.drop(room);
        room = session.playNewRoom();
    }

    // Runs the script on the room and fails the test unless every command passes.
    Lines play(const std::string& script) {
        const level_test::PlaytestRun run = session.run(script);
        // EXPECT does not stop the test, so the lines are returned even after a failed command.
        // The last line is printed as the reason, with a guard because back() on an empty vector
        // is undefined.
        EXPECT_EQ(run.status, 0) << (run.lines.empty() ? "" : run.lines.back());
        return run.lines;
    }

    template <class Document>
    std::shared_ptr<Document> scene(size_t index) {
        // An index out of range throws, while a document of another type gives a null pointer. The
        // indices are the positions in the scene list checked below: 1 is the main view, 6 the
        // puzzle and 7 the crane.
        return std::dynamic_pointer_cast<Document>(room->scenes().at(index));
    }

    level_test::LevelSession session{LEVEL};
    std::shared_ptr<Room> room;
};

TEST_F(Room7Test, SeedSevenStartsTheTilesInThePublishedPlacesNoneInItsOwn) {
    const auto puzzle = scene<Room7PuzzleZoom>(6);
    // A document made on its own has not been shuffled, so its tiles still lie at home and supply
    // the coordinates of the 16 places.
    const auto unshuffled = level_test::makeDocument<Room7PuzzleZoom>();
    // The index is the place and the value is the tile lying there: place 0 holds tile 4 and place
    // 15 holds tile 2. No value equals its own index.
    const int tileAtPlace[16] = {4, 15, 13, 14, 7, 10, 12, 5, 6, 3, 11, 9, 8, 0, 1, 2};
    for (int place = 0; place < 16; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const auto& tile = puzzle->swapPuzzle_sliceCollection[tileAtPlace[place]];
        const auto& home = unshuffled->swapPuzzle_sliceCollection[place];
        EXPECT_EQ(tile->x(), home->x());
        EXPECT_EQ(tile->y(), home->y());
    }
}

TEST_F(Room7Test, DocumentsKeepTheirOrderAndTheMainViewStartsWithTheCrowbarPicture) {
    const auto main = scene<Room7Main>(1);
    const auto puzzle = scene<Room7PuzzleZoom>(6);
    const Names scenes = {"Room7Items", "Room7Main", "Room7Box", "Room7Hint",
                          "Room7Ladders", "Room7Lantern", "Room7PuzzleZoom", "Room7Crane"};
    // Other tests fetch scenes by these positions, so a change of order would break them too.
    for (size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(room->scenes()[i]->name(), scenes[i]);
    // The size is asserted first because the next line reads the last element by its index.
    ASSERT_EQ(main->allObjects.size(), 22u);
    // Compares the pointers, so the last entry must be the very object that the named field refers
    // to.
    EXPECT_EQ(main->allObjects[21], main->laddersArea);
    ASSERT_EQ(puzzle->allObjects.size(), 20u);
    EXPECT_EQ(puzzle->allObjects[19], puzzle->marker);
    EXPECT_EQ(escapes_test::namesOf(main->sharedSprites()),
              (Names{"boxOpened", "bombPlaced", "crowbar", "lanternPlaced", "ladders"}));
    // Besides the two pictures only the hotspots that lead on are shown: no exit yet.
    Names shown;
    for (const auto& object : main->allObjects) {
        if (object->enabled()) shown.push_back(object->name());
    }
    EXPECT_EQ(shown, (Names{"background", "crowbar", "torch", "box", "puzzleZoom", "PlaceBomb", "laddersArea"}));
}

// A tap whose condition fails is recorded with its message and changes nothing.
TEST_F(Room7Test, WrongItemsAndEarlyTapsChangeNothing) {
    // Conditions inside a script are checked by its own expect commands, which make play fail. The
    // recorded field is compared with the end of the last output line.
    struct Case {
        const char* what;
        std::string script;
        const char* recorded;  // the end of the stream: the tap, or nothing after the stream's start
    };
    // Four cases reach an object that answers with a message, so their tap is recorded. The last
    // one taps objects that are not yet available, and its expected text includes the word replay,
    // so that anything recorded after the stream's start would fail the comparison.
    const Case cases[] = {
        {"the wall empty-handed",
         "press Room7Main.PlaceBomb\nexpect message Room7Main.PlaceBomb.used.emptyHanded\n"
         "expect hidden Room7Main.bombPlaced\nexpect shown Room7Main.PlaceBomb\n",
         "0311"},
        {"the wall with the crowbar",
         "tap Room7Ladders.crowbar\nwait 600\nitem crowbar\npress Room7Main.PlaceBomb\n"
         "expect message Room7Main.PlaceBomb.used.crowbar\nexpect item crowbar\nexpect hidden Room7Main.bombPlaced\n",
         "0311"},
        {"a tile before the dynamite",
         "tap Room7PuzzleZoom.swapPuzzle_slice3\nexpect message Room7PuzzleZoom.swapPuzzle_slice3.used.emptyHanded\n"
         "expect hidden Room7PuzzleZoom.marker\n",
         "0805"},
        {"the ladder's place with two bars",
         "tap Room7Lantern.ladderBar1\ntap Room7Box.ladderBar2\nwait 600\nitem ladderPiece2\n"
         "tap Room7Ladders.laddersPlace\nexpect message Room7Ladders.laddersPlace.used.ladderPiece2\n"
         "expect item ladderPiece2\nexpect hidden Room7Ladders.ladders\n",
         "0602"},
        {"a handle and the exit before they show",
         "tap Room7Crane.handle1\ntap Room7Main.exit\nexpect hidden Room7Main.exit\n", "replay 0102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const Lines lines = play(c.script);
        EXPECT_FALSE(has(lines, "event roomFinished"));
        // A hidden handle must stay silent, unlike the refused taps above, which do send a used
        // message.
        EXPECT_FALSE(has(lines, "message Room7Crane.handle1.used.emptyHanded"));
        EXPECT_TRUE(lines.back().ends_with(c.recorded)) << lines.back();
    }
}

TEST_F(Room7Test, LadderBarsInAnyOrderUpgradeOneLadderItem) {
    const std::vector<Names> orders = {
        {"Room7Box.ladderBar2", "Room7Lantern.ladderBar1", "Room7Main.ladderBar3"},
        {"Room7Main.ladderBar3", "Room7Box.ladderBar2", "Room7Lantern.ladderBar1"},
        {"Room7Lantern.ladderBar1", "Room7Main.ladderBar3", "Room7Box.ladderBar2"},
    };
    // The item's number counts the bars collected and does not tell which bar was taken. Starting
    // with ladderBar3 still gives ladderPiece1, and the next bar replaces that with ladderPiece2.
    const Lines upgrades = {"message Inventory.add.ladderPiece1", "message Inventory.remove.ladderPiece1",
                            "message Inventory.add.ladderPiece2", "message Inventory.remove.ladderPiece2",
                            "message Inventory.add.ladderPiece3"};
    for (const Names& order : orders) {
        SCOPED_TRACE(order.front());
        restart();
        // The third bar shows in the main view once the puzzle is solved, so the puzzle comes
        // first even for the orders that take that bar last.
        play(puzzleSolvedWithoutBars() + "expect shown Room7Main.ladderBar3\nexpect hidden Room7Main.puzzleZoom\n");
        std::string bars;
        for (const std::string& bar : order) bars += "tap " + bar + "\nwait 600\nexpect hidden " + bar + "\n";
        Lines lines = play(bars);
        // Drops the lines that are not inventory messages about a ladder piece, so the rest can be
        // compared as one exact sequence.
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("message Inventory.") ||
                                                                  line.find("ladderPiece") == std::string::npos; });
        EXPECT_EQ(lines, upgrades);
        const auto& held = room->inventory()->items();
        // Counts by prefix, so a leftover lower piece beside the final one would be noticed.
        EXPECT_EQ(std::ranges::count_if(held, [](const auto& item) { return item->name().starts_with("ladderPiece"); }),
                  1);
    }
}

TEST_F(Room7Test, SolvedTilesTakeNoTaps) {
    play(puzzleSolvedWithoutBars() + "expect scene Room7Main\n");
    // The view has already gone back to the main one, but the puzzle document stays in the room
    // and its tiles can still be examined.
    for (const auto& tile : scene<Room7PuzzleZoom>(6)->swapPuzzle_sliceCollection) EXPECT_FALSE(tile->mouseEnabled());
}

// Only the last six presses count; a wrong press neither resets nor raises anything.
TEST_F(Room7Test, TheCraneOpensOnItsLastSixHandlePresses) {
    struct Case {
        std::vector<int> presses;
        bool opens;
    };
    // The opening sequence is 2, 4, 3, 1, 3, 2. In the second case an extra 1 in front drops out
    // of the last six, so the crane opens. In the third the extra 2 falls inside them, giving 4,
    // 3, 2, 1, 3, 2, and it stays shut.
    const Case cases[] = {{{2, 4, 3, 1, 3, 2}, true}, {{1, 2, 4, 3, 1, 3, 2}, true}, {{2, 4, 3, 2, 1, 3, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses));
        restart();
        // Stops before the first handle press, so the presses of the case are the only ones the
        // crane has received.
        play(shortestPlayUpTo("press Room7Crane.handle"));
        std::string presses;
        for (int handle : c.presses) presses += "press Room7Crane.handle" + std::to_string(handle) + "\nwait 800\n";
        play(presses + (c.opens ? "expect scene Room7Main\nexpect shown Room7Main.exit\nexpect hidden Room7Main.stones\n"
                                : "expect scene Room7Crane\nexpect hidden Room7Main.exit\n"));
    }
}

TEST_F(Room7Test, AfterTheCraneOpensItsHandlesShowButTakeNoTaps) {
    // The play stops just before leaving through the exit, then climbs the ladder again to return
    // to the opened crane.
    play(shortestPlayUpTo("press Room7Main.exit") +
         "press Room7Main.laddersArea\nwait 1000\npress Room7Ladders.ladders\nwait 1000\n"
         "expect scene Room7Crane\n");
    for (const auto& handle : scene<Room7Crane>(7)->handleCollection) {
        EXPECT_TRUE(handle->enabled());
        EXPECT_FALSE(handle->mouseEnabled());
    }
}

TEST_F(Room7Test, ClosingTheScrollReturnsItToTheEndOfTheInventory) {
    // The lantern is taken after the scroll, so the scroll is not the last item until it has been
    // closed and put back.
    const Lines lines = play(
        "tap Room7Box.scroll\ntap Room7Lantern.lantern\nwait 1000\nitem scroll\nwait 1000\n"
        "expect scene Room7Hint\nback\nwait 1000\nexpect scene Room7Main\n");
    const auto shown = std::ranges::find(lines, "message Inventory.remove.scroll");
    ASSERT_NE(shown, lines.end());
    // The search starts at the removal, because taking the scroll the first time has already sent
    // the same add message.
    const auto returned = std::find(shown, lines.end(), "message Inventory.add.scroll");
    ASSERT_NE(returned, lines.end());
    EXPECT_TRUE(has(lines, "message SceneStack.pop.Room7Hint"));
    // The pick-up sound must be on the line directly after the add message.
    EXPECT_TRUE(returned[1].starts_with("sound Common_PickUpItem")) << returned[1];
    EXPECT_EQ(room->inventory()->items().back()->name(), "scroll");
    EXPECT_FALSE(has(lines, "event found"));
}

}  // namespace
