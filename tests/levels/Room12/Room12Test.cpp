// Level 12's window puzzle, which follows the pointer, and its engine
// puzzles (the candle lock, the piano), played in process from the shortest
// play's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelPlay.h"
#include "platform/display/Geometry.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;
using platform::Point;

// A player for level 12 with the pointer work the window puzzle needs. Piece positions are in
// scene units while the stage takes touches in its own units, so every injected point goes through
// onStage first.
class Play : public level_test::LevelPlayer {
public:
    explicit Play(const std::string& size = "") : LevelPlayer(level_test::levelFolder("Room12")) {
        if (!size.empty()) run("resize " + size + "\nwait 100\n");
    }

    InteractiveSpritePtr piece(int k) const { return object("Room12Window.piece" + std::to_string(k)); }
    InteractiveSpritePtr placed(int k) const { return object("Room12Window.piecePlaced" + std::to_string(k)); }

    // A scene point of the window view on the stage, and back.
    Point onStage(Point scenePoint) const { return piece(1)->parent()->localToGlobal(scenePoint); }
    // Piece 1's parent stands for the whole window view. That works only while all pieces and
    // places share this parent, since their x and y are compared and converted in the one space.
    Point inScene(Point stagePoint) const { return piece(1)->parent()->globalToLocal(stagePoint); }
    // Adds half the size to x and y, so it relies on a piece's origin being its top left corner.
    Point centreOf(int k) const {
        return {piece(k)->x() + piece(k)->width() / 2, piece(k)->y() + piece(k)->height() / 2};
    }

    // A real press on piece k's centre, the pointer moved by the scene
    // offset in five moves, and released where it stopped.
    void dragBy(int k, Point sceneOffset) {
        // Read once before the press: the piece follows the pointer, so asking for its centre
        // again during the moves would add the distance already covered.
        const Point from = centreOf(k);
        auto& stage = session.platform().stage();
        // A failed assertion leaves only dragBy, not the test that called it, so the caller's
        // later checks still run and may fail as well.
        ASSERT_TRUE(landsOn(onStage(from), piece(k))) << "piece" << k << " is not on top at its centre";
        stage.injectTouchDown(onStage(from));
        for (int step = 1; step <= 5; ++step) {
            // Each move is measured from the starting point, not from the last move: an offset of
            // 100 gives 20, 40, 60, 80 and 100. The frame run after each one lets the level react
            // between moves, as it would under a real hand.
            stage.injectPointerMove(onStage({from.x + sceneOffset.x * step / 5, from.y + sceneOffset.y * step / 5}));
            session.platform().runFrame();
        }
        stage.injectPointerUp(onStage({from.x + sceneOffset.x, from.y + sceneOffset.y}));
        run("wait 1500\n");
    }
    // Drags piece k so that it comes to rest offset from place `onto`.
    void dropNear(int k, int onto, Point offset) {
        // Turns a resting position into a displacement by taking off where the piece is now. Piece
        // 4 from (693, 135) onto place 5 at (488, 305) with no offset moves by (-205, 170).
        dragBy(k, {placed(onto)->x() + offset.x - piece(k)->x(), placed(onto)->y() + offset.y - piece(k)->y()});
    }
    Point at(int k) const { return {piece(k)->x(), piece(k)->y()}; }
    Point centreOnStage(const std::string& name) {
        // Bounds are taken relative to the stage, so the centre can be given to a click without
        // going through onStage.
        const platform::Rectangle bounds = object(name)->getBounds(&session.platform().stage());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    // Whether a press at the stage point lands on the object (or inside it).
    bool landsOn(Point stagePoint, const InteractiveSpritePtr& target) {
        const platform::DisplayObjectPtr hit = session.platform().stage().hitTest(stagePoint);
        // The hit may be a child of the target, so the search climbs the parents until it meets
        // the target. A press that hits nothing gives null, skips the loop and counts as a miss.
        for (const platform::DisplayObject* inside = hit.get(); inside; inside = inside->parent())
            if (inside == target.get()) return true;
        return false;
    }
    void playToThePieces() { playUntil("press Room12Window.placePieces"); }
};

// Compares exactly, which suits positions that are set back to a stored value; converted points
// need EXPECT_NEAR. The tests write EXPECT_TRUE(a == b) because EXPECT_EQ would look for an
// operator beside Point in its namespace and not find this one.
bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// The scene is drawn at another scale at every one of these sizes; a piece
// moved by the pointer's screen displacement would run away from the hand.
class Room12DragTest : public ::testing::TestWithParam<const char*> {};

// Drags piece 3 by injected touches first, to look at it in mid-drag, and then leaves the drops to
// the driver's drag command. Running at several stage sizes shows that the result does not depend
// on the scale.
TEST_P(Room12DragTest, APieceStaysUnderThePointerAndSnapsOntoItsPlaceFromEitherDragForm) {
    Play level(GetParam());
    level.playToThePieces();
    auto& stage = level.session.platform().stage();
    // Half-way through a drag the pointer still holds the piece where it took it.
    const Point grip = level.centreOf(3);
    stage.injectTouchDown(level.onStage(grip));
    const Point halfWay = level.onStage({grip.x - 200, grip.y - 40});
    stage.injectPointerMove(halfWay);
    // The stage point is turned back into scene units to compare it with the piece. The piece was
    // gripped at its centre, so its centre must now lie at that point, up to the rounding of the
    // two conversions.
    const Point held = level.inScene(halfWay);
    EXPECT_NEAR(level.centreOf(3).x, held.x, 1e-9);
    EXPECT_NEAR(level.centreOf(3).y, held.y, 1e-9);
    EXPECT_TRUE(stage.takeInvalidation()) << "a move asks for a redraw at once";
    stage.injectPointerUp(halfWay);
    level.run("wait 1500\n");
    // The release leaves the piece near (551, 287), more than 200 units from its place at (320,
    // 245), so it goes back to its start.
    EXPECT_TRUE(level.at(3) == (Point{751, 327})) << "dropped far from its place it springs back";

    // The driver's two forms: onto the place's centre, and onto a stage point.
    level.run("drag Room12Window.piece3 Room12Window.piecePlaced3\nwait 1500\n"
              "expect message WindowPuzzle.placed.piece3\n");
    // This form of drag takes plain numbers, so a point 35 units inside place 6 is converted to
    // the stage and rounded. Rounding shifts it by half a stage unit at most on each axis, little
    // against the fifteen-unit limit.
    const Point place = level.onStage({level.placed(6)->x() + 35, level.placed(6)->y() + 35});
    level.run("drag Room12Window.piece6 " + std::to_string(std::lround(place.x)) + " " +
              std::to_string(std::lround(place.y)) + "\nwait 1500\nexpect message WindowPuzzle.placed.piece6\n");
    EXPECT_TRUE(level.shown("Room12Window.piecePlaced3"));
    EXPECT_TRUE(level.shown("Room12Window.piecePlaced6"));
    EXPECT_FALSE(level.shown("Room12Window.piece6"));
}

// Each string is appended to the driver's resize command as it stands, which is why width and
// height are separated by a space.
INSTANTIATE_TEST_SUITE_P(StageSizes, Room12DragTest, ::testing::Values("960 640", "1280 720", "1024 768"));

TEST(Room12WindowTest, APieceSnapsOnlyStrictlyInsideFifteenUnitsOfItsOwnPlace) {
    struct Case {
        int piece, onto;
        Point offset;
        bool snaps;
    };
    // The limit is a straight-line distance and 15 itself is outside. (15, 0) and (9, 12) both
    // measure exactly 15 and spring back, though (9, 12) would pass a check made per axis; (-10,
    // 10) measures about 14.14 and snaps. Lying exactly on another piece's place does not help.
    const Case cases[] = {
        {1, 1, {15, 0}, false}, {1, 1, {9, 12}, false}, {1, 1, {14, 0}, true},
        {2, 2, {-10, 10}, true}, {4, 5, {0, 0}, false},  // 20.02 units from its own place
        {7, 7, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("piece" + std::to_string(c.piece) + " near place " + std::to_string(c.onto));
        // At 960x640 the scene is drawn at scale 1: the offsets are exact.
        Play level("960 640");
        level.playToThePieces();
        const Point home = level.at(c.piece);
        // Taken after the play has reached the pieces, so that the comparison below sees only what
        // this one drag adds to the recorded stream.
        const size_t streamBefore = level.streamSize();
        level.dropNear(c.piece, c.onto, c.offset);
        level.run("expect message WindowPuzzle." + std::string(c.snaps ? "placed" : "returned") + ".piece" +
                  std::to_string(c.piece) + "\n");
        EXPECT_EQ(level.shown("Room12Window.piecePlaced" + std::to_string(c.piece)), c.snaps);
        EXPECT_EQ(level.shown("Room12Window.piece" + std::to_string(c.piece)), !c.snaps);
        if (!c.snaps) {
            EXPECT_TRUE(level.at(c.piece) == home);
        }
        EXPECT_EQ(level.streamSize(), streamBefore + (c.snaps ? 2 : 0)) << "only a piece snapped in is recorded";
    }
}

TEST(Room12WindowTest, APressWithoutAMoveSpringsBackAndAReleaseEndsTheDragWhereverItIs) {
    Play level;
    level.playToThePieces();
    // Source and target are the same piece, so the pointer goes down and up with no displacement.
    // Piece 5 is far from its own place and has to return.
    level.run("drag Room12Window.piece5 Room12Window.piece5\nwait 1500\nexpect message WindowPuzzle.returned.piece5\n");
    EXPECT_TRUE(level.at(5) == (Point{107, 538}));
    // Past the bounds, out over the inventory strip and below the screen: held at them, released there.
    auto& stage = level.session.platform().stage();
    stage.injectTouchDown(level.onStage(level.centreOf(8)));
    stage.injectPointerMove({double(stage.stageWidth() - 5), double(stage.stageHeight() + 300)});
    // The position is checked with no frame run in between, so the move itself must have updated
    // it. Each axis is held separately, x between 0 and 860 and y between 0 and 540, as this
    // corner and the next one show.
    EXPECT_TRUE(level.at(8) == (Point{860, 540}));
    stage.injectPointerMove({-400, -400});
    EXPECT_TRUE(level.at(8) == (Point{0, 0}));
    stage.injectPointerUp({-400, -400});
    // No wait here either: the release, though it comes from off the stage, ends the drag and puts
    // the piece back at once.
    EXPECT_TRUE(level.at(8) == (Point{126, 103}));
    stage.injectPointerMove(level.onStage({300, 300}));
    EXPECT_TRUE(level.at(8) == (Point{126, 103})) << "after the release the pointer drags nothing";
}

TEST(Room12WindowTest, TheEighthPieceOpensTheCompartmentAndThenNothingDragsOrTakesTaps) {
    Play level;
    level.playToThePieces();
    std::string seven;
    for (int k = 1; k <= 7; ++k)
        seven += "drag Room12Window.piece" + std::to_string(k) + " Room12Window.piecePlaced" + std::to_string(k) +
                 "\nwait 1500\n";
    level.run(seven);
    EXPECT_FALSE(level.shown("Room12Window.match"));
    // Run apart from the first seven, so the lines returned belong to the last drag alone.
    const Lines eighth = level.run("drag Room12Window.piece8 Room12Window.piecePlaced8\nwait 1500\n");
    Names messages;
    for (const std::string& line : eighth)
        if (line.starts_with("message ")) messages.push_back(line.substr(8));
    // The order matters as well as the content: the piece gives way to its placed picture, the
    // puzzle reports the placement, and only then does the solved action show the match, the open
    // compartment and the main view's repaired window.
    EXPECT_EQ(messages, (Names{"Room12Window.piece8.hide", "Room12Window.piecePlaced8.show",
                               "WindowPuzzle.placed.piece8", "Room12Window.match.show", "Room12Window.secretOpen.show",
                               "Room12Main.windowFixed.show"}));
    EXPECT_EQ(std::count(eighth.begin(), eighth.end(), "event roomChanged"), 1) << "the snap is recorded, once";
    // A placed piece lets a press through to what lies below it.
    const Point onPlaced = level.onStage({level.placed(7)->x() + 45, level.placed(7)->y() + 45});
    EXPECT_FALSE(level.landsOn(onPlaced, level.placed(7)));
    EXPECT_FALSE(level.landsOn(onPlaced, level.piece(7)));
    level.run("press Room12Window.match\nwait 1500\nexpect item match\n");
}

TEST(Room12WindowTest, InADebuggerASecondaryClickPlacesEveryPieceLeftAndSolvesOnce) {
    Play level;
    // Has to be set before newRoom below, because the room that the player already holds was built
    // without the flag.
    level.session.platform().host().facts.debuggerRunning = true;
    // The auto-solve is wired with the room: a room built now has it.
    level.session.drop(level.room);
    level.room = level.session.newRoom();
    ASSERT_TRUE(level.room);
    level.session.platform().stage().addChild(level.room);
    level.session.play(level.room);
    level.playToThePieces();
    // One piece is placed by hand first, so the secondary click meets a half-solved window and
    // must complete the others without disturbing this one.
    level.run("drag Room12Window.piece5 Room12Window.piecePlaced5\nwait 1500\n");

    level.session.platform().stage().injectSecondaryClick(level.onStage(level.centreOf(2)));
    level.run("wait 1500\n");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(level.shown("Room12Window.piecePlaced" + std::to_string(k))) << k;
        EXPECT_FALSE(level.shown("Room12Window.piece" + std::to_string(k))) << k;
    }
    // The solved action toggles: shown means it ran an odd number of times.
    EXPECT_TRUE(level.shown("Room12Window.match"));
    EXPECT_TRUE(level.shown("Room12Main.windowFixed"));
}

// The candles from the candle view with the lighted match selected.
class Candles : public Play {
public:
    // Playing up to the inventory tap leaves the lighted match selected, which every candle tap in
    // these tests depends on; the check stops a changed play from passing unnoticed.
    Candles() {
        playUntil("item lightedMatch");
        EXPECT_EQ(selected(), "lightedMatch");
    }
    // Taps the candles in the given order. A tap toggles, so naming a candle that already burns
    // puts it out.
    void light(const std::vector<int>& candles) {
        Lines presses;
        for (int n : candles) presses.push_back("press Room12CandlePuzzle.lock" + std::to_string(n));
        play(presses);
    }
    bool lit(int n) const { return shown("Room12CandlePuzzle.lock" + std::to_string(n) + "_s2"); }
    bool open() const { return shown("Room12CandlePuzzle.exit"); }
};

TEST(Room12CandleTest, TheLockOpensAtTheTapThatLightsExactlyTheTwelveCandlesInAnyOrder) {
    // Both orders hold the same twelve candles and leave out 9, 11, 13 and 15; only the sequence
    // differs.
    const std::vector<std::vector<int>> orders = {
        {16, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1},
        {1, 10, 2, 12, 3, 14, 4, 16, 5, 6, 7, 8},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE("first candle " + std::to_string(order.front()));
        Candles level;
        level.light(std::vector<int>(order.begin(), order.end() - 1));
        EXPECT_FALSE(level.open());
        EXPECT_EQ(level.held("lightedMatch"), 1) << "the match is not used up by the candles";
        level.light({order.back()});
        EXPECT_TRUE(level.open());
        EXPECT_TRUE(level.shown("Room12Main.exit"));
        EXPECT_EQ(level.held("lightedMatch"), 0);
        // Candle 9 is in neither order, so this shows that opening the lock also shuts off candles
        // that were never tapped.
        EXPECT_FALSE(level.object("Room12CandlePuzzle.lock9")->mouseEnabled());
    }
}

TEST(Room12CandleTest, AllSixteenLitStayShutAndALitCandleTappedAgainGoesOut) {
    Candles level;
    // The four wrong candles are lit first, so after the next line all twelve right ones burn and
    // the lock still has to refuse. They are then put out one by one, and the tap that darkens the
    // last of them opens it.
    level.light({9, 11, 13, 15});
    level.light({1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16});
    EXPECT_FALSE(level.open());
    level.run("press Room12CandlePuzzle.lock9\nwait 1500\nexpect sound Room12_CandleExtinguish\n");
    EXPECT_FALSE(level.lit(9));
    level.light({11, 13});
    EXPECT_FALSE(level.open());
    level.light({15});
    EXPECT_TRUE(level.open());
}

TEST(Room12CandleTest, EmptyHandedTheCandlesDoNotChange) {
    Candles level;
    // The match is already selected, so tapping it in the inventory again lets go of it, and the
    // candle is then tapped with nothing in hand.
    level.play({"item lightedMatch", "press Room12CandlePuzzle.lock1"});
    EXPECT_EQ(level.selected(), "");
    EXPECT_FALSE(level.lit(1));
    EXPECT_EQ(level.held("lightedMatch"), 1);
}

TEST(Room12PianoTest, TheLastSixKeysSixThreeTwoFiveEightFourOpenThePiano) {
    struct Case {
        std::vector<int> keys;
        bool opens;
    };
    // The second case puts a stray 1 in front, which shows that the six latest presses count and
    // not the first six. The third swaps the last two keys and the fourth plays the answer
    // backwards.
    const Case cases[] = {
        {{6, 3, 2, 5, 8, 4}, true},
        {{1, 6, 3, 2, 5, 8, 4}, true},
        {{6, 3, 2, 5, 4, 8}, false},
        {{4, 8, 5, 2, 3, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " presses, the last " + std::to_string(c.keys.back()));
        Play level;
        level.playUntil("press Room12Piano.placeSheet");
        Lines presses;
        for (int k : c.keys) presses.push_back("press Room12Piano.button" + std::to_string(k));
        // All keys but the last are played first, so the test can see that the piano is still shut
        // just before the deciding press.
        level.play(Lines(presses.begin(), presses.end() - 1));
        EXPECT_FALSE(level.shown("Room12Piano.pianoOpened"));
        level.play({presses.back()});
        EXPECT_EQ(level.shown("Room12Piano.pianoOpened"), c.opens);
        EXPECT_EQ(level.shown("Room12Piano.key"), c.opens);
    }
}

TEST(Room12PianoTest, BeforeTheSheetATapOnAKeyLandsOnTheSheetsPlaceAndSoundsNothing) {
    Play level;
    level.playUntil("press Room12Main.piano");
    // Goes through the session itself to get the status back, since this press is meant to fail.
    const auto refused = level.session.run("press Room12Piano.button6\n");
    ASSERT_EQ(refused.status, 1);
    EXPECT_EQ(refused.lines.back(), "FAIL line 1: pressing Room12Piano.button6 hit Room12Piano.placeSheet");
    const auto& played = level.session.platform().audio().played;
    const size_t soundsBefore = played.size();
    // A click at a bare stage point names no target, so it reaches whatever lies on top of the
    // key, here the sheet's place. The count of sounds taken just before proves the key stayed
    // silent.
    const Point key = level.centreOnStage("Room12Piano.button6_area");
    level.run("click " + std::to_string(std::lround(key.x)) + " " +
                                    std::to_string(std::lround(key.y)) + "\nwait 1500\n"
                                    "expect message Room12Piano.placeSheet.used.emptyHanded\n");
    EXPECT_EQ(played.size(), soundsBefore);
    EXPECT_FALSE(level.shown("Room12Piano.buttonDown6"));
}

TEST(Room12ItemsTest, AnItemOnTheWrongPlaceChangesNothingAndStaysHeld) {
    struct Case {
        std::string until, item, target;
    };
    // Each case first plays up to an input after which the item is held and the place can be
    // reached. The dirty feather is tried on the angel too: it must be refused there just like the
    // bowl.
    const Case cases[] = {
        {"press Room12Main.water", "dirtyfeather", "Room12Water.putBowl"},
        {"press Room12Angel.diamond2", "bowl", "Room12Angel.putFeather"},
        {"press Room12Angel.diamond2", "dirtyfeather", "Room12Angel.putFeather"},
        {"press Room12Main.window", "matchbox", "Room12Window.placePieces"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.item + " on " + wrong.target + " after " + wrong.until);
        Play level;
        level.playUntil(wrong.until);
        level_test::expectAWrongItemChangesNothing(level, wrong.item, wrong.target);
    }
}

TEST(Room12ItemsTest, TheMatchAndTheMatchboxLightInEitherOrder) {
    for (const Names& order : {Names{"matchbox", "match"}, Names{"match", "matchbox"}}) {
        SCOPED_TRACE(order.front() + " first");
        Play level;
        level.playUntil("press Room12Window.match");
        // The first tap selects one item and the second uses it on the other. The lighted match
        // that results is not selected, so it needs a tap of its own before it can light a candle.
        level.play({"item " + order[0], "item " + order[1]});
        EXPECT_EQ(level.held("lightedMatch"), 1);
        EXPECT_EQ(level.held("match") + level.held("matchbox"), 0);
        EXPECT_EQ(level.selected(), "");
    }
}

TEST(Room12MainTest, TheMainViewMirrorsTheCloseUpsAndItsWayOutTakesNoTaps) {
    Play level;
    // The play must have opened the candle lock by this press, as the main view's exit is among
    // the objects expected to show.
    level.playUntil("press Room12CandlePuzzle.lock16");
    EXPECT_FALSE(level.shown("Room12Main.bowl")) << "taken from the candle view";
    for (const char* mirrored : {"Room12Main.bowlPlaced", "Room12Main.chestOpen", "Room12Main.exit",
                                 "Room12Main.windowFixed"})
        EXPECT_TRUE(level.shown(mirrored)) << mirrored;
    EXPECT_FALSE(level.object("Room12Main.exit")->mouseEnabled());
}

TEST(Room12MainTest, TheFlamesShowOneFrameAtATimeTwentyTimesASecondAndTheGlowsPulse) {
    Play level;
    // The main view is taken by its position in the room's scenes, so a change in their order
    // would send the updates below to another view.
    const auto main = level.room->scenes()[1];
    const auto frame = [&level](const std::string& group, int k) {
        return level.object("Room12Main." + group + "_fire" + std::to_string(k));
    };
    // The clock is set by hand. 0.12 * 20 = 2.4 gives frame 3, 0.39 gives 7.8 and frame 8, and
    // 1.07 gives 21.4, which wraps to 5.4 and frame 6. The times after zero stay clear of frame
    // borders, where rounding could pick the neighbour.
    for (const double time : {0.0, 0.12, 0.39, 1.07}) {
        main->update(time, 0);
        const int shown = static_cast<int>(std::fmod(time * 20, 8)) + 1;
        for (const char* group : {"fireGroup", "fireGroup2"})
            for (int k = 1; k <= 8; ++k) EXPECT_EQ(frame(group, k)->enabled(), k == shown) << group << k << " at " << time;
        // The glow swings between 0 and 0.5 around 0.25. The second one has the same speed but is
        // shifted by 200 radians, so the two do not pulse together.
        EXPECT_NEAR(level.object("Room12Main.fire")->alpha(), 0.25 * std::sin(2 * time) + 0.25, 1e-9);
        EXPECT_NEAR(level.object("Room12Main.fire2")->alpha(), 0.25 * std::sin(2 * time + 200) + 0.25, 1e-9);
    }
}

}  // namespace
