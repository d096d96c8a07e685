#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

namespace fs = std::filesystem;
using playtest_runner::Lines;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

// The stream of the shortest play: header, the guide's tap, then scene code and object index per tap.
constexpr const char* SHORTEST_PLAY_REPLAY =
    "replay 010201030c0704070102030201020207030003050204050500030800030a060300030804260426042604260426041a041a041a040e"
    "040e040e040e0402040204020432043400030502000501010503";

// From the cover through the level select into level 1.
constexpr const char* INTO_LEVEL_1 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[1].icons\n"
    "wait 1000\n";

fs::path levelsFolder() { return fs::path(__FILE__).parent_path(); }

std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shortest play's inputs, each with the wait after it.
Lines shortestPlayInputs() {
    Lines inputs;
    std::istringstream script(read(levelsFolder() / "Room1ShortestPlay.playtest"));
    for (std::string line; std::getline(script, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        if (line.starts_with("wait ") && !inputs.empty())
            inputs.back() += "\n" + line;
        else
            inputs.push_back(line);
    }
    return inputs;
}

std::string joined(const Lines& inputs, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) text += inputs[i] + "\n";
    return text;
}

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// A data home of its own, removed afterwards.
class DataHome {
public:
    DataHome()
        : path_(fs::temp_directory_path() /
                ("room1-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        fs::create_directories(path_);
    }
    ~DataHome() { fs::remove_all(path_); }
    std::string argument() const { return "--data-home " + path_.string(); }
    const fs::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    fs::path path_;
};

class Room1PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room1PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run =
        playtest(std::string("--room 1 --size ") + GetParam(), read(levelsFolder() / "Room1Walkthrough.playtest"));
    EXPECT_EQ(run.status, 0) << lastLine(run);
    // The press on the closed well before the guide's first tap stays in the stream.
    EXPECT_EQ(lastLine(run), std::string(SHORTEST_PLAY_REPLAY).replace(11, 0, "030c"));
}

TEST_P(Room1PlaytestTest, ShortestPlayByRealPressesRecordsItsStream) {
    const Lines inputs = shortestPlayInputs();
    const PlaytestRun run = playtest(std::string("--room 1 --size ") + GetParam(), joined(inputs, 0, inputs.size()));
    EXPECT_EQ(run.status, 0) << lastLine(run);
    EXPECT_EQ(lastLine(run), SHORTEST_PLAY_REPLAY);
}

TEST_P(Room1PlaytestTest, FromTheCoverTheTutorialEndsWithDiamondZeroAndLevel2Open) {
    const DataHome home;
    const Lines inputs = shortestPlayInputs();
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_1 + joined(inputs, 0, inputs.size()) + "expect event roomFinished\n");
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(0));
    EXPECT_TRUE(Save::isLevelFinished(1));
    EXPECT_TRUE(Save::isLevelAvailable(2));
    EXPECT_FALSE(Save::getRoomReplayData(1));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room1PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// Kill and resume after each stage of the tutorial: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room1ResumeTest, ResumeAfterEveryStageRebuildsItAndPlaysOnToTheExit) {
    const Lines inputs = shortestPlayInputs();
    // The inputs that end the stages from the guide's first tap to the saddled horse.
    for (size_t stageEnd : {1, 2, 4, 6, 8, 10, 12, 13, 14, 16, 17, 19, 34, 35, 36, 38, 40, 41}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const DataHome home;
        const PlaytestRun first = playtest(home.argument() + " --app", INTO_LEVEL_1 + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest(
            home.argument() + " --app", std::string(INTO_LEVEL_1) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                            joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
