#include <gtest/gtest.h>

#include <string>

#include "game/GameMain.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& roomSpecial1() {
    static const level_test::LevelFolder folder = level_test::levelFolder("RoomSpecial1");
    return folder;
}

class RoomSpecial1PlaytestTest : public ::testing::TestWithParam<const char*> {};

// Fifteen levels finished and every scarab found: through the open scarab
// door, the level by real presses, and the finish view at its exit (the
// walkthrough expects it).
TEST_P(RoomSpecial1PlaytestTest, FromTheCoverThroughTheScarabDoorTheWalkthroughEndsOnTheFinishView) {
    const level_test::DataHome home = level_test::dataHomeBefore("secret", GameMain::SPECIAL_ROOM);
    const PlaytestRun run = level_test::walkthroughFromTheCover(roomSpecial1(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    // The secret level lies outside the level ranges: its end leaves the flag and erases its replay.
    EXPECT_TRUE(Save::getSecretRoomOpened());
    EXPECT_FALSE(Save::getRoomReplayData(GameMain::SPECIAL_ROOM));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, RoomSpecial1PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home goes through the door, chooses Load and plays the rest to the exit.
TEST(RoomSpecial1ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the mould made and the cog given back, once with a slice of the half-sorted swap door selected.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(roomSpecial1(), {34, 110});
}

}  // namespace
