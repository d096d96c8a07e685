/*
 * Checks how Game turns a prefix and a number into a Room, whether or not a level class and a
 * bundle exist for it. The fixture replaces two process-wide hooks, the trace sink and
 * Game::levelClasses, with lambdas over its own members, so a test registers a level, starts the
 * creation and reads what was traced, constructed and handed over. A package driven by hand stands
 * in where the moment of loading matters, while a real bundle is used where shared ownership of
 * the loaded data matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Game.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/Skin.h"
#include "escapes/objects/LevelNumber.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "fixtures/ContentTestSupport.h"
#include "util/Platform.h"
#include "util/packageFormats/BundlePackage.h"

namespace {

// The room number is appended to this to form the lookup name, so 16 gives
// "quorlith.game::Room16".
const char* const PREFIX = "quorlith.game::Room";

// A package whose loading the test ends by hand.
class HandPackage : public IPackage {
public:
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId&) override { return nullptr; }
    void dispose() override { disposed = true; }
    // Records the path and sends nothing, so loading stays pending until the test dispatches
    // COMPLETE or LOAD_FAILED on the package.
    void load(const std::string& path) override { loadedFrom = path; }

    std::string loadedFrom;
    bool disposed = false;
};

// What a level factory was given.
struct Construction {
    std::shared_ptr<IPackage> package;
    int seed = 0;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        // An unknown name yields an empty factory, which is how the lookup says that the class
        // doesn't exist. The map is read at call time, so levels added after SetUp are found.
        Game::levelClasses = [this](const std::string& fullName) {
            const auto found = levels.find(fullName);
            return found == levels.end() ? Game::LevelFactory{} : found->second;
        };
    }
    // Both hooks capture this fixture and outlive it, so they are cleared before it is destroyed.
    void TearDown() override {
        platform::setTraceSink({});
        Game::levelClasses = {};
    }

    bool traced(const std::string& line) const { return std::find(traces.begin(), traces.end(), line) != traces.end(); }

    // A level class in the lookup that remembers its construction.
    void addLevel(const std::string& fullName) {
        // The factory notes its arguments before building, and the room gets the same package and
        // seed. While no factory has run, built stays empty.
        levels[fullName] = [this](std::shared_ptr<IPackage> package, int seed) {
            built = Construction{package, seed};
            return std::make_shared<Room>(package, seed);
        };
    }

    std::map<std::string, Game::LevelFactory> levels;

    // Declared before built and room, and therefore destroyed after the package and the room they
    // hold.
    platform::headless::HeadlessPlatform headless;
    std::vector<std::string> traces;
    std::optional<Construction> built;
    std::shared_ptr<Room> room;
};

TEST_F(GameTest, NumberWithoutClassOrBundleBuildsABareRoomAtOnce) {
    auto skin = std::make_shared<Skin>();
    Game::createRoom(PREFIX, 16, skin, [this](std::shared_ptr<Room> ready) { room = ready; });
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(traced("Room bundle not found: Rooms/Room16"));
    EXPECT_TRUE(traced("Room class doesn't exist - quorlith.game::Room16"));
    EXPECT_EQ(room->roomSeed(), 16);
    EXPECT_EQ(room->roomNumber(), 16);
    EXPECT_EQ(room->levelNumber()->level(), 16);
    EXPECT_EQ(room->skin(), skin);
    EXPECT_EQ(room->actor(), nullptr);
}

TEST_F(GameTest, FoundClassIsBuiltWithTheSeedAndAnEmptyPackageWhenTheBundleIsMissing) {
    addLevel("quorlith.game::Room40");
    Game::createRoom(PREFIX, 40, std::make_shared<Skin>(), [this](std::shared_ptr<Room> ready) { room = ready; });
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->seed, 40);
    ASSERT_NE(built->package, nullptr);
    // The empty package answers an arbitrary name with a bitmap object that has no data, not with
    // null, so a level can place its pictures without a bundle.
    const auto bitmap = built->package->createBitmap(std::string("Anything_at_all"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_FALSE(traced("Room class doesn't exist - quorlith.game::Room40"));
}

TEST_F(GameTest, LoadingBundleBuildsTheRoomOnlyAfterComplete) {
    addLevel("quorlith.game::Room41");
    auto package = std::make_shared<HandPackage>();
    Game::createRoomFromPackage(package, "Rooms/Room41", PREFIX, 41, std::make_shared<Skin>(),
                                [this](std::shared_ptr<Room> ready) { room = ready; });
    EXPECT_TRUE(package->loadedFrom.ends_with("Rooms/Room41"));
    // The level class is registered and the package is known, yet nothing may be built before
    // COMPLETE arrives.
    EXPECT_EQ(room, nullptr);
    package->dispatchEvent(platform::Event::COMPLETE);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(built->package, package);
    EXPECT_EQ(room->roomNumber(), 41);
}

TEST_F(GameTest, BundleLoadedAlreadyBuildsTheRoomAtOnceWithAPackageThatHoldsIt) {
    addLevel("quorlith.game::Room3");
    const std::string path = Platform::resolvePath("Rooms/Room3");
    // What a read ahead leaves: the bundle loaded, "complete" sent.
    auto readAhead = std::make_shared<BundlePackage>();
    bool complete = false;
    readAhead->addEventListener(platform::Event::COMPLETE, [&complete](platform::Event&) { complete = true; });
    readAhead->load(path);
    // The read ahead finishes over several frames, so the loop is turned here; the createRoom call
    // below then gets no frames at all and must deliver the room before it returns.
    ASSERT_TRUE(content_test::runFramesUntil(headless, [&] { return complete; }));

    Game::createRoom(PREFIX, 3, std::make_shared<Skin>(), [this](std::shared_ptr<Room> ready) { room = ready; });
    ASSERT_NE(room, nullptr) << "built without waiting for a turn of the main loop";
    EXPECT_EQ(room->roomNumber(), 3);
    const auto package = std::dynamic_pointer_cast<BundlePackage>(built->package);
    ASSERT_NE(package, nullptr);
    // Two packages now hold the same bundle. Disposing the first must leave it in the repository,
    // and disposing the room's own package, the last holder, must take it out.
    readAhead->dispose();
    EXPECT_TRUE(Publisher::domainRepository.contains(path)) << "the room's package holds the bundle";
    package->dispose();
    EXPECT_FALSE(Publisher::domainRepository.contains(path));
}

TEST_F(GameTest, BundleThatFailsToLoadIsReportedAndBuildsNothing) {
    // With the class registered, a missing room can only come from the failed load.
    addLevel("quorlith.game::Room42");
    auto package = std::make_shared<HandPackage>();
    int failures = 0;
    Game::createRoomFromPackage(
        package, "Rooms/Room42", PREFIX, 42, std::make_shared<Skin>(),
        [this](std::shared_ptr<Room> ready) { room = ready; }, [&failures] { ++failures; });
    package->dispatchEvent(Game::LOAD_FAILED);
    package->dispatchEvent(platform::Event::COMPLETE);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(room, nullptr) << "a late complete builds nothing";
    EXPECT_TRUE(traced("Room bundle failed to load: Rooms/Room42"));
}

TEST_F(GameTest, ClassesAreFoundOnlyUnderTheirFullNames) {
    addLevel("quorlith.game::Room43");
    EXPECT_TRUE(Game::roomClassExists("quorlith.game::Room", 43));
    EXPECT_FALSE(Game::roomClassExists("quorlith.game::RoomSpecial", 43));
    EXPECT_FALSE(Game::roomClassExists("quorlith.game::Room", 44));
}

}  // namespace
