/*
 * Checks how GameMain turns level numbers into rooms, and what GameMain::init() sets up for the
 * rest of the program: the known level classes, the level range and the active language. Rooms
 * arrive through callbacks, so the creation test waits for them with awaitRoom. The fixture gives
 * each test its own headless platform, whose host facts can be changed, and drops trace lines
 * while the test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "escapes/Game.h"
#include "escapes/Room.h"
#include "escapes/objects/LevelNumber.h"
#include "game/GameMain.h"
#include "game/LevelClasses.h"
#include "language/Language.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "playtest/RoomLoading.h"
#include "save/Levels.h"
#include "util/Platform.h"

namespace {

class GameMainTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setTraceSink([](const std::string&) {}); }
    void TearDown() override { platform::setTraceSink({}); }

    platform::headless::HeadlessPlatform headless;
};

TEST_F(GameMainTest, SecretNumbersBuildTheSpecialPrefixWithTheirOwnSeed) {
    struct Case {
        int level;
        int seed;
        int roomNumber;
    };
    for (const Case& c : {Case{666, 101, 1}, Case{667, 102, 2}}) {
        // A level with a bundle comes once the bundle has loaded.
        const std::shared_ptr<Room> room = awaitRoom(headless, [&c](auto onReady, auto onFailed) {
            GameMain::createRoom(c.level, std::move(onReady), std::move(onFailed));
        });
        ASSERT_NE(room, nullptr) << c.level;
        EXPECT_EQ(room->roomSeed(), c.seed) << c.level;
        EXPECT_EQ(room->roomNumber(), c.roomNumber) << c.level;
        EXPECT_EQ(room->levelNumber()->level(), LevelNumber::LEVEL_SPECIAL) << c.level;
    }
}

TEST_F(GameMainTest, RoomExistenceAsksTheMatchingPrefix) {
    GameMain::init();
    // Only the special name is registered for 16, so a lookup that mixed up the two prefixes would
    // also find a plain room 16.
    LevelClasses::addForTesting("quorlith.game::RoomSpecial16", [](std::shared_ptr<IPackage> package, int seed) {
        return std::make_shared<Room>(package, seed);
    });
    EXPECT_TRUE(GameMain::doesRoomSpecialExist(16));
    EXPECT_FALSE(GameMain::doesRoomExist(16));
    EXPECT_FALSE(GameMain::doesRoomExist(17));
}

TEST_F(GameMainTest, TheDevicesLanguageIsLoadedWhenItHasAFileElseEnglish) {
    struct Case {
        const char* preferred;
        const char* active;
    };
    Platform::init(Platform::TEST);
    // "fr" has an entry in Language::names but ends in English, as does "nl", which has no entry
    // there.
    for (const Case& c : {Case{"pt-BR", "Portuguese"}, Case{"zh-Hans", "Chinese"}, Case{"fr-FR", "English"},
                          Case{"nl", "English"}, Case{"EN-us", "English"}}) {
        headless.host().facts.preferredLanguages = {c.preferred};
        GameMain::init();
        // An unset language becomes an empty string here, so it fails the comparison instead of
        // throwing.
        EXPECT_EQ(Language::shared().activeLanguage().value_or(""), c.active) << c.preferred;
        EXPECT_EQ(Language::shared().recommendedFontSize(), 20) << c.preferred;
    }
}

TEST_F(GameMainTest, InitHandsTheLevelClassesToLevelCreationAndTheLevelRanges) {
    // Asked before init(), so that the true answer below can only come from init().
    EXPECT_FALSE(Game::roomClassExists(GameMain::CLASS_PREFIX, 1)) << "the engine knows no level of its own";
    GameMain::init();
    EXPECT_TRUE(Game::roomClassExists(GameMain::CLASS_PREFIX, 1));
    EXPECT_EQ(Levels::maximumLevel(), 15) << "no level 17";
}

}  // namespace
