/*
 * Tests the playtest driver itself by running it on small scripts and reading its exit status, its
 * printed lines and the pictures it takes. Most scripts play one of two fixture rooms, 99 and 98,
 * and a few start the application at its cover. A passing run exits with 0 and prints a replay
 * line last; a failing one exits with 1 and prints the reason last, so many checks look only at
 * the last line. Tests of the drawing compare decoded shots pixel by pixel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "PlaytestRunner.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"

namespace {

using playtest_runner::Lines;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

// The fixture room is level 99.
// The stage as the script leaves it, drawn by its closing shot; nullptr when the run failed.
std::shared_ptr<platform::BitmapData> finalShot(const std::string& arguments, const std::string& script) {
    // The process id keeps test processes that run side by side from writing to the same picture.
    // Calls within one process share the name, which works because each call removes its file
    // before it returns.
    const auto shot = std::filesystem::temp_directory_path() / ("playtest-shot-" + std::to_string(getpid()) + ".png");
    const PlaytestRun run = playtest(arguments, script + "shot " + shot.string() + "\n");
    // The picture is read before it is removed, and removed before the outcome is judged, so that
    // a failed run leaves no file behind either.
    const auto bytes = platform::files::readBytes(shot.string());
    std::filesystem::remove(shot);
    if (run.status != 0 || !bytes) return nullptr;
    return platform::decodeImage(*bytes);
}

TEST(PlaytestTest, FixtureRoomScriptPrintsEveryHappeningAndTheReplay) {
    const PlaytestRun run = playtest("--room 99", R"(# the fixture room
tap FixtureMain.chestClosed
expect hidden FixtureMain.chestClosed
expect shown FixtureMain.chestOpen
tap FixtureMain.diamond
expect sound Common_DiamondPickup
press FixtureMain.door     # through hit testing, on its hit area
expect scene FixtureCloseup
expect message FixtureMain.door.used.emptyHanded
expect event roomChanged
scene
wait 2000
)");
    EXPECT_EQ(run.status, 0);
    // The lines come in the order of the happenings; expectations that hold print nothing, while
    // the scene command prints its own line. In the replay, after the header 01 02, the three
    // inputs are 02 03 for the closed chest, 02 07 for the diamond and 02 01 for the door. The
    // press is recorded just like a tap, and the wait leaves no byte.
    EXPECT_EQ(run.lines, (Lines{"message FixtureMain.chestClosed.used.emptyHanded", "event roomChanged",
                                "message FixtureMain.chestClosed.hide", "message FixtureMain.chestOpen.show",
                                "message FixtureMain.diamond.used.emptyHanded", "event roomChanged",
                                "message FixtureMain.diamond.hide", "sound Common_DiamondPickup",
                                "message FixtureMain.door.used.emptyHanded", "event roomChanged",
                                "message SceneStack.push.FixtureCloseup", "scene FixtureCloseup",
                                "replay 0102020302070201"}));
}

// Header 1 2; 1 the guide's waiting line; a tap as its scene's index + 2 and
// the object's index (the hall's drawer 02 03, the drawer's hammer 03 01, the
// hammer item 04 00, the hall's box 02 04); 0 the back button.
TEST(PlaytestTest, BlocksRoomScriptShowsTheReplayBytesOfEveryKindOfInput) {
    const PlaytestRun run = playtest("--room 98", R"(# the blocks fixture room
actor
tap BlocksHall.drawer
expect scene BlocksDrawer
tap BlocksDrawer.hammer
expect item hammer
wait 1000
back
wait 1000
item hammer
tap BlocksHall.boxClosed
expect shown BlocksHall.boxOpen
)");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // Read as 01 02, 01, 02 03, 03 01, 00, 04 00, 02 04. The codes 00 and 01 stand alone while a
    // tap takes two bytes, so the stream can only be split from the front. Waits and expectations
    // leave nothing.
    EXPECT_EQ(run.lines.back(), "replay 010201020303010004000204");
}

TEST(PlaytestTest, FirstFailingLineEndsTheRunWithItsReason) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : {Case{"\nexpect scene FixtureCloseup\n", "FAIL line 2: the top scene is FixtureMain, not FixtureCloseup"},
                          Case{"expect message FixtureMain.door.used.emptyHanded\n",
                               "FAIL line 1: no message FixtureMain.door.used.emptyHanded since the previous expect message"},
                          Case{"tap FixtureMain.nothing\n", "FAIL line 1: no object FixtureMain.nothing"},
                          Case{"wait soon\n", "FAIL line 1: wrong arguments for wait"},
                          Case{"resize 0 720\n", "FAIL line 1: wrong arguments for resize"},
                          Case{"jump\n", "FAIL line 1: unknown command jump"}}) {
        const PlaytestRun run = playtest("--room 99", c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        ASSERT_FALSE(run.lines.empty()) << c.script;
        EXPECT_EQ(run.lines.back(), c.failure);
    }
}

TEST(PlaytestTest, PressOnASceneThatIsNoLongerShownSaysWhatItHit) {
    // The first press opens the close-up, so the door is no longer on the shown scene when the
    // second one comes.
    const PlaytestRun run = playtest("--room 99", "press FixtureMain.door\npress FixtureMain.door\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "FAIL line 2: pressing FixtureMain.door hit nothing");
}

// At 960x640 the back button covers (0..83, 558..640); the layout of
// another size, or one that reserves the advertising area, puts it elsewhere.
TEST(PlaytestTest, TheRoomIsLaidOutForTheStartSizeAndForEveryResize) {
    const struct {
        const char* arguments;
        // The door opens the close-up first, and the click at (40, 600) must then meet the back
        // button to return to FixtureMain. In the second case the resize comes while the close-up
        // is already open, so the layout has to be redone for a running room.
        const char* resize;
    } cases[] = {{"--room 99 --size 960x640", ""}, {"--room 99", "resize 960 640\n"}};
    for (const auto& c : cases) {
        const PlaytestRun run = playtest(c.arguments, std::string("press FixtureMain.door\n") + c.resize +
                                                          "click 40 600\n"
                                                          "expect scene FixtureMain\n");
        EXPECT_EQ(run.status, 0) << c.arguments;
    }
}

TEST(PlaytestTest, ResizedStageLooksAsAStageStartedAtThatSize) {
    for (const char* size : {"960x640", "1024x768"}) {
        std::string resize = std::string("resize ") + size + "\n";
        // Turns "resize 960x640" into "resize 960 640". The command word has no x of its own, so
        // the first one found is that of the size.
        resize[resize.find('x')] = ' ';
        const auto resized = finalShot("--room 99 --size 1280x720", resize);
        const auto started = finalShot(std::string("--room 99 --size ") + size, "");
        // finalShot gives nullptr for a failed run, so both pictures are checked before their
        // pixels are read.
        ASSERT_TRUE(resized && started) << size;
        EXPECT_TRUE(resized->pixels() == started->pixels()) << size;
    }
}

TEST(PlaytestTest, FixtureRoomShowsThePicturesOfTheFixtureBundle) {
    const auto shot = finalShot("--room 99", "");
    const auto bytes = platform::files::readBytes(
        platform::files::join(platform::files::applicationDirectory(), "Data/Rooms/Fixture/FixtureMain_background.png"));
    ASSERT_TRUE(shot && bytes);
    const auto background = platform::decodeImage(*bytes);
    ASSERT_TRUE(background);
    // At 1280x720 the scene shows its content from (80.1875, 90) at 4/3.
    EXPECT_EQ(shot->getPixel32(600, 150), background->getPixel32(530, 202));
}

// The blocks hall's wired objects: the drawer, a bare area, and two images; the
// door and the portrait take taps that nothing listens to. Each line gives the
// hit area in the document's pixels and the share of it, in percent, that the
// scene's pictures other than its background cover.
TEST(PlaytestTest, HotspotsListTheWiredObjectsThatTakeTapsWithHowMuchOfThemIsDrawn) {
    const PlaytestRun run = playtest("--room 98", "hotspots\n");
    ASSERT_EQ(run.status, 0);
    // The heading, three hotspots and the closing replay line make five.
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[0], "hotspots BlocksHall");
    // The drawer is the bare area: no picture but the background lies there, hence the exact share
    // of 0. The two images below are only required to cover more than half.
    EXPECT_EQ(run.lines[1], "hotspot BlocksHall.drawer 640 420 160 90 0");
    for (const auto& [line, name] : {std::pair{run.lines[2], "BlocksHall.boxClosed 340 440 120 90 "},
                                     std::pair{run.lines[3], "BlocksHall.lamp 520 80 60 90 "}}) {
        ASSERT_TRUE(line.starts_with(std::string("hotspot ") + name)) << line;
        // The text from the last space on is the share; std::stoi skips that space.
        EXPECT_GT(std::stoi(line.substr(line.rfind(' '))), 50) << line;
    }
}

TEST(PlaytestTest, HotspotsLeaveTheStageAsTheyFoundIt) {
    const auto before = finalShot("--room 98", "");
    const auto after = finalShot("--room 98", "hotspots\n");
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->pixels() == after->pixels());
}

// The cover's play button is shown and its "out now" button hidden from the start.
TEST(PlaytestTest, ExpectShownAndHiddenFindObjectsOfTheViewsOnTheStage) {
    const PlaytestRun run = playtest("--app", "expect shown CoverScreen.playButton\n"
                                              "expect hidden CoverScreen.outNowButton\n"
                                              "expect hidden CoverScreen.playButton\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "FAIL line 3: CoverScreen.playButton is not hidden");
}

TEST(PlaytestTest, ExpectTextComparesWhatATextObjectShows) {
    struct Case {
        const char* script;
        const char* last;
    };
    for (const Case& c : {Case{"expect text FixtureMain.caption mFixture\nexpect text FixtureMain.caption other words\n",
                               "FAIL line 2: FixtureMain.caption shows \"mFixture\", not \"other words\""},
                          Case{"expect text FixtureMain.door EXIT\n", "FAIL line 1: FixtureMain.door is not a text"}}) {
        const PlaytestRun run = playtest("--room 99", c.script);
        EXPECT_EQ(run.status, 1);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), c.last);
    }
}

TEST(PlaytestTest, AppModeStartsAtTheCoverPlaysAndGoesBackWithTheBackKey) {
    const auto shot = std::filesystem::temp_directory_path() / ("playtest-app-" + std::to_string(getpid()) + ".png");
    // The press on the options button passes only if the back key has led from the level select to
    // the cover again. The shot comes last, so its file also shows that the script ran to its end.
    const PlaytestRun run = playtest("--app", "wait 600\n"
                                              "press CoverScreen.playButton\n"
                                              "expect sound Menu_ButtonClick\n"
                                              "key 16777238\n"
                                              "wait 100\n"
                                              "press CoverScreen.optionsButton\n"
                                              "shot " + shot.string() + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

}  // namespace
