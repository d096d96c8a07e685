#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

namespace fs = std::filesystem;
using level_test::joined;
using level_test::Lines;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

// From the cover through the level select into level 2.
constexpr const char* INTO_LEVEL_2 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[2].icons\n"
    "wait 1000\n";

// The shortest play and the walkthrough of tests/levels/Room2/.
const level_test::LevelFolder& room2() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room2");
    return folder;
}

// The shortest play's inputs, each with the wait after it.
Lines shortestPlayInputs() { return level_test::inputsOf(read(room2().shortestPlay())); }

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
                                     INTO_LEVEL_2 + read(room2().folder / "Room2Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(1));
    EXPECT_TRUE(Save::isLevelFinished(2));
    EXPECT_TRUE(Save::isLevelAvailable(3));
    EXPECT_FALSE(Save::getRoomReplayData(2));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room2PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
// (Every other moment of resuming is rebuilt in process by the level harness.)
TEST(Room2ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = shortestPlayInputs();
    // Once with the dials half set, once with the bow and arrow selected in the drawbridge view.
    for (size_t stageEnd : {16, 30}) {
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
