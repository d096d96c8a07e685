/*
 * Plays the whole application through scripts, from the cover over the level select into levels
 * and back, and checks what a later launch remembers of an earlier one. Each script is a string of
 * driver commands put together from the shared pieces below. The launches within a test share one
 * data home, so their order matters: progress, replays and options left by one are what the next
 * one finds. A passing launch ends with its replay line, which the tests compare between launches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlaytestRunner.h"

namespace {

using playtest_runner::DebugAppRuns;
using playtest_runner::PlaytestRun;

const std::string BACK_KEY = "key 16777238\nwait 100\n";
// The fade to black, the level's building and the fade back.
const std::string LEVEL_START = "wait 600\n";
// LevelDebug's "Skip level", in the bottom-right corner of the 1280x720 stage.
const std::string SKIP_LEVEL = "click 1230 695\nexpect event roomFinished\n" + LEVEL_START;
// Stops at the press on the level button, without LEVEL_START, because a stored replay brings up
// the load dialog before the level starts. Callers add the wait where it belongs.
const std::string PLAY_LEVEL_ONE = "wait 600\n"
                                   "press CoverScreen.playButton\n"
                                   "press LevelButtonView[1].icons\n";
// The menu button of the overlay serves as the sign that a level is on the stage.
const std::string LEVEL_SHOWN = "expect shown OverlayView.buttonMenu\n";

// GoogleTest builds a new fixture for every test, so the data home lasts for the launches of one
// test and is removed after it. No test sees the progress of another.
class AppWalkthroughTest : public ::testing::Test {
protected:
    PlaytestRun run(const std::string& script) { return runs_.run(script); }
    static std::string lastLine(const PlaytestRun& run) { return playtest_runner::lastLine(run); }

    playtest_runner::DebugAppRuns runs_{"app-walkthrough"};
};

// Every level skipped in turn, the rating at level 3, the finish after
// level 15, the gift of the scarabs and the open door to the secret level.
std::string skipThroughTheGame() {
    std::string script = PLAY_LEVEL_ONE + LEVEL_START;
    for (int level = 1; level <= 15; ++level) {
        // The driver skips lines that start with #; this one only marks the place in a long
        // script.
        script += "# level " + std::to_string(level) + "\n" + LEVEL_SHOWN;
        if (level == 3) script += "expect shown RateScreen.rateButton\npress RateScreen.skipButton\n";
        script += SKIP_LEVEL;
    }
    // The door is closed at first. Pressing it brings up the gift, and only taking the gift opens
    // the door, so the hidden and shown checks on openDoor must stand on either side of those
    // presses.
    return script + "expect shown FinishScreen.secretRoomButton\n"
                    "expect hidden FinishScreen.proceedButton\n"
                    "press FinishScreen.secretRoomButton\n"
                    "expect hidden DiamondDoorScreen.openDoor\n"
                    "press DiamondDoorScreen.door\n"
                    "press GiftDiamondsScreen.takeButton\n"
                    "expect sound Menu_VaultOpen\n"
                    "expect shown DiamondDoorScreen.openDoor\n"
                    "press DiamondDoorScreen.openDoor\n" +
           LEVEL_START + LEVEL_SHOWN;
}

// The level select opens on the last page; every page shows its three levels finished.
std::string everyLevelFinished() {
    std::string script = "wait 600\npress CoverScreen.playButton\n";
    // Five pages of three buttons make the 15 levels. The walk goes from page 5 down to 1 with
    // four presses of the left arrow, each followed by a wait so that the buttons are read after
    // the page has come to rest.
    for (int page = 5; page >= 1; --page) {
        script += "# page " + std::to_string(page) + "\n";
        for (int button = 1; button <= 3; ++button) {
            script += "expect shown LevelButtonView[" + std::to_string(button) + "].finished\n";
        }
        if (page > 1) script += "press LevelSelectScreen.leftButton\nwait 1000\n";
    }
    return script;
}

TEST_F(AppWalkthroughTest, SkipsThroughEveryLevelTakesTheGiftAndEntersTheSecretLevel) {
    const PlaytestRun first = run(skipThroughTheGame());
    // An assertion that ends the test, as the launches below build on the progress this one
    // stores.
    ASSERT_EQ(first.status, 0) << lastLine(first);

    const PlaytestRun second = run(everyLevelFinished());
    EXPECT_EQ(second.status, 0) << lastLine(second);

    // The secret level was entered: its finish now leads to the cover, and the door stands open.
    const PlaytestRun third = run("wait 600\npress CoverScreen.playButton\n"
                                  "press LevelSelectScreen.secretRoomButton\n"
                                  "expect shown DiamondDoorScreen.openDoor\n"
                                  "press DiamondDoorScreen.openDoor\n" +
                                  LEVEL_START + LEVEL_SHOWN + SKIP_LEVEL +
                                  "expect shown FinishScreen.proceedButton\n"
                                  "expect hidden FinishScreen.secretRoomButton\n");
    EXPECT_EQ(third.status, 0) << lastLine(third);
}

TEST_F(AppWalkthroughTest, StoredReplayAsksFirstLoadResumesItAndResetStartsAfresh) {
    const PlaytestRun played = run("wait 600\n"
                                   "press CoverScreen.playButton\n"
                                   "press LevelSelectScreen.rightButton\n"
                                   "wait 1000\n"
                                   "expect shown LevelSelectScreen.leftButton\n"
                                   "press LevelSelectScreen.leftButton\n"
                                   "wait 1000\n"
                                   "expect hidden LevelSelectScreen.leftButton\n"
                                   "press LevelButtonView[1].icons\n" +
                                   LEVEL_START + LEVEL_SHOWN + "tap Room1Main.horse\nwait 100\n" + BACK_KEY +
                                   "expect shown CoverScreen.playButton\n");
    ASSERT_EQ(played.status, 0) << lastLine(played);
    // Makes sure that the line compared below really is a replay and not some other last line that
    // happens to be equal.
    ASSERT_TRUE(lastLine(played).starts_with("replay ")) << lastLine(played);

    // Resuming runs the stored input again, so this launch must end with the same replay as the
    // one that tapped the horse, though its own script taps nothing in the level.
    const PlaytestRun loaded = run(PLAY_LEVEL_ONE + "expect shown LoadSaveScreen.loadButton\n"
                                                    "press LoadSaveScreen.loadButton\n" +
                                   LEVEL_START + LEVEL_SHOWN + BACK_KEY);
    ASSERT_EQ(loaded.status, 0) << lastLine(loaded);
    EXPECT_EQ(lastLine(loaded), lastLine(played));

    // The dialog appears again because the resumed launch left its replay stored. After the reset
    // the level is left without a tap, and the launch after this one expects no dialog.
    const PlaytestRun reset = run(PLAY_LEVEL_ONE + "expect shown LoadSaveScreen.resetButton\n"
                                                   "press LoadSaveScreen.resetButton\n" +
                                  LEVEL_START + LEVEL_SHOWN + BACK_KEY);
    ASSERT_EQ(reset.status, 0) << lastLine(reset);

    // Without a stored replay the level starts at once, no dialog in between.
    const PlaytestRun fresh = run(PLAY_LEVEL_ONE + LEVEL_START + LEVEL_SHOWN);
    EXPECT_EQ(fresh.status, 0) << lastLine(fresh);
    // The reset launch leaves with the back key and the fresh one does not, so equal lines also
    // require that leaving this way adds nothing to the replay. The check after it tells both from
    // the replay that holds the tap.
    EXPECT_EQ(lastLine(reset), lastLine(fresh));
    EXPECT_NE(lastLine(fresh), lastLine(played));
}

TEST_F(AppWalkthroughTest, LevelButtonPressedWhileThePageTurnsStartsNoLevel) {
    // The first level button's centre on the 1280x720 stage: at once after the
    // arrow it still stands there, showing level 4 in the state of level 1.
    const std::string firstButton = "click 265 340\n";
    // The call needs this-> because the new variable is named run as well and already hides the
    // method in its own initializer. The first click comes with no wait after the arrow, so it
    // falls into the slide; a wait before it would test something else.
    const PlaytestRun run = this->run("wait 600\n"
                                      "press CoverScreen.playButton\n"
                                      "press LevelSelectScreen.rightButton\n" +
                                      firstButton +
                                      "wait 1000\n"
                                      "expect shown LevelSelectScreen.leftButton\n"
                                      "expect shown LevelButtonView[1].lock\n"
                                      // Once the page stands the click reaches the locked button: its sound only.
                                      + firstButton +
                                      "wait 1000\n"
                                      "expect shown LevelSelectScreen.leftButton\n");
    ASSERT_EQ(run.status, 0) << lastLine(run);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "sound Menu_ButtonClick"), 3)
        << "the play button, the arrow and the locked button; the press during the slide reached no button";
}

TEST_F(AppWalkthroughTest, OptionsChosenInOneRunAreShownInTheNext) {
    const std::string openOptions = "wait 600\npress CoverScreen.optionsButton\n";
    // Music goes from on to off and animation from off to on, so neither a lost change nor a fixed
    // default can satisfy both checks of the next launch. The sound option is left alone and must
    // stay on.
    const PlaytestRun first = run(openOptions +
                                  "expect shown OptionsScreen.musicButton_check\n"
                                  "expect hidden OptionsScreen.animationButton_check\n"
                                  "press OptionsScreen.musicButton\n"
                                  "press OptionsScreen.animationButton\n"
                                  "expect hidden OptionsScreen.musicButton_check\n");
    ASSERT_EQ(first.status, 0) << lastLine(first);
    const PlaytestRun second = run(openOptions +
                                   "expect hidden OptionsScreen.musicButton_check\n"
                                   "expect shown OptionsScreen.animationButton_check\n"
                                   "expect shown OptionsScreen.soundsButton_check\n");
    EXPECT_EQ(second.status, 0) << lastLine(second);
}

}  // namespace
