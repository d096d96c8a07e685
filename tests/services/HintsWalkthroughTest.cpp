#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main.h"
#include "tools/PlaytestRunner.h"

namespace {

using playtest_runner::DebugAppRuns;
using playtest_runner::PlaytestRun;

const std::string LEVEL_START = "wait 600\n";
// LevelDebug's "Skip level", in the bottom-right corner of the 1280x720 stage.
const std::string SKIP_LEVEL = "click 1230 695\nexpect event roomFinished\n" + LEVEL_START;
const std::string PLAY_LEVEL_ONE = "wait 600\n"
                                   "press CoverScreen.playButton\n"
                                   "press LevelButtonView[1].icons\n" +
                                   LEVEL_START;
const std::string HINT_BUTTON = "press GameHintsButtonView.button\n";
const std::string CLOSE = "press GameHintsScreenMc.close_btn\n";
const std::string NEXT = "press GameHintsScreenMc.hints_mc_next_btn\n";
const std::string PREVIOUS = "press GameHintsScreenMc.hints_mc_prev_btn\n";

std::string credits(int count) { return "expect text GameHintsButtonView.button_txt x " + std::to_string(count) + "\n"; }

std::string pageTitle(int page) { return "expect text GameHintsScreenMc.hints_mc_title_txt " + std::to_string(page) + "\n"; }

// The title and the three steps of a page of a level's walkthrough, empty past its last step.
std::string expectPage(const std::vector<std::string>& steps, int page) {
    std::string script = pageTitle(page);
    for (int field = 0; field < 3; ++field) {
        const size_t step = size_t(3 * (page - 1) + field);
        script += "expect text GameHintsScreenMc.hints_mc_txt" + std::to_string(field + 1) + " " +
                  (step < steps.size() ? steps[step] : "") + "\n";
    }
    return script;
}

const std::string WALKTHROUGH_SHOWN = "expect shown GameHintsScreenMc.hints_mc\n"
                                      "expect hidden GameHintsScreenMc.no_hints_mc\n";
const std::string NO_HINTS_SHOWN = "expect shown GameHintsScreenMc.no_hints_mc\n"
                                   "expect hidden GameHintsScreenMc.hints_mc\n";

class HintsWalkthroughTest : public ::testing::Test {
protected:
    static std::string lastLine(const PlaytestRun& run) { return playtest_runner::lastLine(run); }

    DebugAppRuns runs_{"hints-walkthrough"};
    const std::vector<std::vector<std::string>> texts_ = Main().texts();
};

TEST_F(HintsWalkthroughTest, HintButtonSpendsCreditsOpensThePagesAndTheRatingCreditOnce) {
    const std::vector<std::string>& levelOne = texts_[0];
    std::string script = PLAY_LEVEL_ONE + credits(2) + HINT_BUTTON + credits(1) + WALKTHROUGH_SHOWN;
    for (int page = 1; page <= 4; ++page) script += expectPage(levelOne, page) + NEXT;
    script += pageTitle(1) + PREVIOUS + expectPage(levelOne, 4) + CLOSE;
    // Reopened in the same level: free, on the page last read.
    script += HINT_BUTTON + credits(1) + pageTitle(4) + CLOSE;
    // Level 2 costs the last credit and starts on its first page.
    script += SKIP_LEVEL + HINT_BUTTON + credits(0) + expectPage(texts_[1], 1) + CLOSE;
    // Level 3 with no credit: the no-hints pane, whose rating grants one credit, once.
    script += SKIP_LEVEL + "press RateScreen.skipButton\n" + HINT_BUTTON + credits(0) + NO_HINTS_SHOWN +
              "press GameHintsScreenMc.no_hints_mc_rate_btn\n" + credits(1) +
              "press GameHintsScreenMc.no_hints_mc_rate_btn\n" + credits(1) + CLOSE + HINT_BUTTON + credits(0) +
              WALKTHROUGH_SHOWN + expectPage(texts_[2], 1) + CLOSE;
    const PlaytestRun first = runs_.run(script);
    ASSERT_EQ(first.status, 0) << lastLine(first);

    // The next launch, in another window size: no credit left, and level 1 opens free.
    const std::string relaunch = PLAY_LEVEL_ONE + credits(0) + HINT_BUTTON + credits(0) + WALKTHROUGH_SHOWN +
                                 expectPage(levelOne, 1) + NEXT + expectPage(levelOne, 2) + CLOSE;
    const PlaytestRun second = runs_.run(relaunch, "--size 1024x768");
    EXPECT_EQ(second.status, 0) << lastLine(second);
}

TEST_F(HintsWalkthroughTest, LeavingTheLevelWithTheBackKeyTakesItsOpenPanelAlong) {
    // The cover's buttons take presses again: the panel's backdrop would take them.
    const std::string script = PLAY_LEVEL_ONE + HINT_BUTTON + WALKTHROUGH_SHOWN + "key 16777238\nwait 600\n" +
                               "press CoverScreen.playButton\npress LevelButtonView[1].icons\n" + LEVEL_START +
                               HINT_BUTTON + WALKTHROUGH_SHOWN + CLOSE;
    const PlaytestRun run = runs_.run(script);
    EXPECT_EQ(run.status, 0) << lastLine(run);
}

}  // namespace
