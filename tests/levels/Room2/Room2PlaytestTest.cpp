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

// From the cover through the level select into level 2.
constexpr const char* INTO_LEVEL_2 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[2].icons\n"
    "wait 1000\n";

fs::path levelFolder() { return fs::path(__FILE__).parent_path(); }

std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shortest play's inputs, each with the wait after it.
Lines shortestPlayInputs() {
    Lines inputs;
    std::istringstream script(read(levelFolder() / "Room2ShortestPlay.playtest"));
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

// A data home of its own in which level 1 is finished, removed afterwards.
class DataHome {
public:
    DataHome()
        : path_(fs::temp_directory_path() /
                ("room2-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        fs::create_directories(path_);
        platform::headless::HeadlessPlatform headless(1280, 720, path_.string());
        Save::resetForTests();
        Save::makeLevelAvailable(2);
        Save::makeLevelFinished(1);
        Save::update();
    }
    ~DataHome() { fs::remove_all(path_); }
    std::string argument() const { return "--data-home " + path_.string(); }
    const fs::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    fs::path path_;
};

class Room2PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room2PlaytestTest, WalkthroughFromTheCoverFindsDiamondOneAndOpensLevel3) {
    const DataHome home;
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_2 + read(levelFolder() / "Room2Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(1));
    EXPECT_TRUE(Save::isLevelFinished(2));
    EXPECT_TRUE(Save::isLevelAvailable(3));
    EXPECT_FALSE(Save::getRoomReplayData(2));
}

TEST_P(Room2PlaytestTest, ShortestPlayByRealPressesRecordsThePublishedStream) {
    const Lines inputs = shortestPlayInputs();
    const PlaytestRun run = playtest(std::string("--room 2 --size ") + GetParam(), joined(inputs, 0, inputs.size()));
    EXPECT_EQ(run.status, 0) << lastLine(run);
    std::string stream = read(levelFolder() / "Room2ShortestPlay.replay");
    stream.erase(stream.find_last_not_of("\n") + 1);
    EXPECT_EQ(lastLine(run), "replay " + stream);
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room2PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// Kill and relaunch: a second run on the same data home chooses Load and
// plays the rest of the shortest play to the exit.
TEST(Room2ResumeTest, RelaunchAfterEachStageResumesItAndPlaysOnToTheExit) {
    const Lines inputs = shortestPlayInputs();
    // After the items, the arrow, the first dials, the solved lock, the combining, and with the bow
    // and arrow selected in the drawbridge view.
    for (size_t stageEnd : {3, 7, 12, 24, 27, 30}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd) + ": " + inputs[stageEnd - 1]);
        const DataHome home;
        const PlaytestRun first = playtest(home.argument() + " --app", INTO_LEVEL_2 + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest(
            home.argument() + " --app", std::string(INTO_LEVEL_2) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                            joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
