/*
 * Tests the static Save class, from settings, level progress and diamonds in one record to the
 * replays kept in a store per level. The fixture gives each test an empty directory and collects
 * trace lines, which tell a silent load from a reported failure. A restart is played by dropping
 * what is in memory and loading again, so whatever was not written is lost. Several tests write
 * stores directly, as damaged records or as the state a killed process leaves, and check what the
 * next load makes of them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalStore.h"
#include "platform/Trace.h"
#include "save/Levels.h"
#include "save/Save.h"

namespace fs = std::filesystem;
using platform::LocalStore;
using platform::StoreList;
using platform::StoreMap;
using platform::StoreValue;

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        directory = fs::temp_directory_path() / ("save-test-" + std::to_string(::getpid()));
        fs::remove_all(directory);
        LocalStore::setDirectory(directory.string());
        // Save, the hook and the trace sink are shared by the whole process, so they are reset
        // here as well as in TearDown; a test must not depend on what ran before it.
        Save::resetForTests();
        Levels::roomExists = {};
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and has to go before the fixture does, or a
        // later trace would write into a destroyed vector.
        platform::setTraceSink({});
        Save::resetForTests();
        Levels::roomExists = {};
        fs::remove_all(directory);
    }

    // What a fresh process would find on disk.
    static std::shared_ptr<LocalStore> reopen(const std::string& name) {
        // Setting the directory again, though to the same path, is what makes the next open read
        // the disk instead of returning a store opened earlier.
        LocalStore::setDirectory(LocalStore::directory());
        return LocalStore::open(name);
    }
    static StoreMap storedRecord() {
        const StoreValue* value = reopen(Save::STORE_NAME)->data().find(Save::RECORD_KEY);
        // A missing record or one that is no map gives an empty map, so a caller that needs a key
        // has to be sure that a record was written.
        return value && value->get<StoreMap>() ? *value->get<StoreMap>() : StoreMap();
    }
    static void storeRecord(const StoreValue& record) {
        // Writes the record without going through Save, then resets Save so that its values in
        // memory cannot hide or overwrite the planted record.
        auto store = reopen(Save::STORE_NAME);
        store->data().set(Save::RECORD_KEY, record);
        store->flush();
        Save::resetForTests();
    }
    void loadAgain() {
        // The result is not needed; the call is made for dropping the open stores. Then Save
        // forgets its values, and load has nothing but the files to read from. Changes that were
        // never flushed disappear here, which several tests rely on.
        reopen(Save::STORE_NAME);
        Save::resetForTests();
        Save::load();
    }
    bool tracedFailure() const {
        // With position 0, rfind can match at the start of the line only, so this is a test for
        // the prefix. Other traces, such as those about a damaged store, do not count as a failed
        // load.
        for (const auto& line : traces)
            if (line.rfind("Loading save file failed! ", 0) == 0) return true;
        return false;
    }

    fs::path directory;
    std::vector<std::string> traces;
};

namespace {

// A record far from the defaults, made through Save itself.
void makeProgress() {
    Save::setMusicOn(false);
    Save::setSoundsOn(false);
    Save::setAnimationOn(true);
    // Level changes are not written by themselves. The diamond, rating and secret room calls below
    // save the whole record, levels included, so they have to come after these loops: some tests
    // read the stored record right after makeProgress without calling update.
    for (int level = 1; level <= 4; ++level) Save::makeLevelAvailable(level);
    for (int level = 1; level <= 3; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(17);
    Save::addDiamondDiscovery(0);
    Save::addDiamondDiscovery(14);
    Save::markRatingAsShown();
    Save::setSecretRoomOpened(true);
}

// Each field of the record in stored order: what it reads after makeProgress,
// and what it reads with the defaults.
struct Field {
    const char* name;
    std::function<bool()> stored;
    // Not always the plain opposite of stored: for coreLevels the default has level 1 available,
    // level 2 not, and level 1 unfinished. A half-read field may therefore fail both checks.
    std::function<bool()> defaults;
};

const std::vector<Field>& fields() {
    // The order matters: the damage test matches entry i with letter i of its expected text, so a
    // new field needs its place here and a new letter in every row there.
    static const std::vector<Field> list = {
        {"musicOn", [] { return !Save::isMusicEnabled(); }, [] { return Save::isMusicEnabled(); }},
        {"soundsOn", [] { return !Save::areSoundsEnabled(); }, [] { return Save::areSoundsEnabled(); }},
        {"animationOn", [] { return Save::isAnimationEnabled(); }, [] { return !Save::isAnimationEnabled(); }},
        {"coreLevels", [] { return Save::isLevelFinished(3) && Save::isLevelAvailable(4) && !Save::isLevelFinished(4); },
         [] { return Save::isLevelAvailable(1) && !Save::isLevelAvailable(2) && !Save::isLevelFinished(1); }},
        {"expansionLevels", [] { return Save::isLevelAvailable(17); }, [] { return !Save::isLevelAvailable(17); }},
        {"diamonds", [] { return Save::diamondsCollected() == 2 && Save::wasDiamondFound(14); },
         [] { return Save::diamondsCollected() == 0; }},
        {"ratingShown", [] { return Save::ratingShown(); }, [] { return !Save::ratingShown(); }},
        {"secretRoomOpened", [] { return Save::getSecretRoomOpened(); }, [] { return !Save::getSecretRoomOpened(); }},
    };
    return list;
}

// Returns a reference into the record itself, so changes through it alter the record. The key must
// be present and hold a map, because neither pointer is checked.
StoreMap& subMap(StoreMap& record, const char* key) { return *record.find(key)->get<StoreMap>(); }

}  // namespace

TEST_F(SaveTest, FirstStartHasTheDefaults) {
    Save::load();
    EXPECT_TRUE(Save::isMusicEnabled());
    EXPECT_TRUE(Save::areSoundsEnabled());
    EXPECT_FALSE(Save::isAnimationEnabled());
    EXPECT_TRUE(Save::isLevelAvailable(1));
    // The two ranges together cover 1 to 15 and 16 to 18, hence the bound of 18.
    for (int level = 2; level <= 18; ++level) EXPECT_FALSE(Save::isLevelAvailable(level)) << level;
    for (int level = 1; level <= 18; ++level) EXPECT_FALSE(Save::isLevelFinished(level)) << level;
    EXPECT_EQ(Save::diamondsCollected(), 0);
    EXPECT_EQ(Save::diamondsMissing(), 15);
    EXPECT_FALSE(Save::ratingShown());
    EXPECT_FALSE(Save::getSecretRoomOpened());
    EXPECT_EQ(Save::lastPlayedLevelPage(), 1);
    // A first start without any file is normal and must not be reported as a failed load.
    EXPECT_TRUE(traces.empty());
}

TEST_F(SaveTest, RecordSurvivesARestart) {
    makeProgress();
    Save::update();
    loadAgain();
    for (const auto& field : fields()) EXPECT_TRUE(field.stored()) << field.name;
    EXPECT_TRUE(traces.empty());
}

TEST_F(SaveTest, StoredRecordHasItsKeysInOrder) {
    Save::update();
    StoreMap record = storedRecord();
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.entries()) keys.push_back(key);
    // Comparing vectors fixes the order as well as the names. The damage test depends on it, as it
    // takes a field's place in the record for the order in which it is read.
    EXPECT_EQ(keys, (std::vector<std::string>{"musicOn", "soundsOn", "animationOn", "coreLevels", "expansionLevels",
                                              "diamonds", "ratingShown", "secretRoomOpened"}));
    std::vector<std::string> levelKeys;
    for (const auto& [key, value] : subMap(record, "coreLevels").entries()) levelKeys.push_back(key);
    EXPECT_EQ(levelKeys, (std::vector<std::string>{"count", "shift", "available", "finished"}));
    // Shift 15 and count 3 make this the range for levels 16 to 18.
    EXPECT_EQ(*subMap(record, "expansionLevels").find("shift"), StoreValue(15));
    EXPECT_EQ(*subMap(record, "expansionLevels").find("count"), StoreValue(3));
    // The list has an entry for each of the 15 diamonds even though none was found yet.
    EXPECT_EQ(subMap(record, "diamonds").find("collected")->get<StoreList>()->size(), 15u);
}

TEST_F(SaveTest, DamageAtEachFieldKeepsWhatCameBeforeAndDefaultsTheRest) {
    // expected: per field in stored order, S reads the stored value, D the default.
    struct Case {
        const char* description;
        // Changes the record it is given in place; a nested map is reached through subMap.
        std::function<void(StoreMap&)> damage;
        // A boolean that is missing or of another kind reads false and loading goes on. After
        // makeProgress music is off anyway, so its loss still reads as S, while a lost ratingShown
        // gives D with an S after it. A bad range or diamond list ends the load: with coreLevels
        // broken, the three booleans before it stay and the other five fields take defaults,
        // "SSSDDDDD". That holds for the whole field, even when its count and shift were fine and
        // only the finished list is missing.
        const char* expected;
        // True just for the rows where the load stops; a boolean read as false leaves no trace.
        bool failureTraced;
    } cases[] = {
        {"musicOn missing reads false", [](StoreMap& r) { r.remove("musicOn"); }, "SSSSSSSS", false},
        {"soundsOn of another kind reads false", [](StoreMap& r) { r.set("soundsOn", 1); }, "SSSSSSSS", false},
        {"coreLevels missing", [](StoreMap& r) { r.remove("coreLevels"); }, "SSSDDDDD", true},
        {"coreLevels no map", [](StoreMap& r) { r.set("coreLevels", StoreList{}); }, "SSSDDDDD", true},
        {"core count missing", [](StoreMap& r) { subMap(r, "coreLevels").remove("count"); }, "SSSDDDDD", true},
        {"core count absurd", [](StoreMap& r) { subMap(r, "coreLevels").set("count", int64_t{1} << 40); }, "SSSDDDDD", true},
        {"core count negative", [](StoreMap& r) { subMap(r, "coreLevels").set("count", -1); }, "SSSDDDDD", true},
        {"core shift negative", [](StoreMap& r) { subMap(r, "coreLevels").set("shift", -5); }, "SSSDDDDD", true},
        {"core shift text", [](StoreMap& r) { subMap(r, "coreLevels").set("shift", "0"); }, "SSSDDDDD", true},
        {"core available no list", [](StoreMap& r) { subMap(r, "coreLevels").set("available", 3); }, "SSSDDDDD", true},
        {"core finished missing", [](StoreMap& r) { subMap(r, "coreLevels").remove("finished"); }, "SSSDDDDD", true},
        {"expansion no map", [](StoreMap& r) { r.set("expansionLevels", true); }, "SSSSDDDD", true},
        {"diamonds missing", [](StoreMap& r) { r.remove("diamonds"); }, "SSSSSDDD", true},
        {"collected no list", [](StoreMap& r) { subMap(r, "diamonds").set("collected", StoreMap{}); }, "SSSSSDDD", true},
        {"ratingShown missing reads false", [](StoreMap& r) { r.remove("ratingShown"); }, "SSSSSSDS", false},
        {"secretRoomOpened missing reads false", [](StoreMap& r) { r.remove("secretRoomOpened"); }, "SSSSSSSD", false},
    };
    makeProgress();
    const StoreMap good = storedRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Each row damages a new copy of the good record, so that faults do not add up from row to
        // row.
        StoreMap damaged = good;
        c.damage(damaged);
        storeRecord(damaged);
        // Cleared after the planting, so that only lines from the load itself are judged.
        traces.clear();
        loadAgain();
        EXPECT_EQ(tracedFailure(), c.failureTraced);
        for (size_t i = 0; i < fields().size(); ++i) {
            const Field& field = fields()[i];
            EXPECT_TRUE(c.expected[i] == 'S' ? field.stored() : field.defaults()) << field.name;
        }
    }
}

TEST_F(SaveTest, RecordOfAnotherKindKeepsEveryDefault) {
    // A text offers no fields at all. Unlike a map without musicOn, which reads as music off, this
    // leaves the music at its default, on.
    storeRecord(StoreValue("not a record"));
    Save::load();
    EXPECT_TRUE(tracedFailure());
    for (const auto& field : fields()) EXPECT_TRUE(field.defaults()) << field.name;
}

TEST_F(SaveTest, LargerStoredRangeGrowsTheLists) {
    makeProgress();
    StoreMap record = storedRecord();
    StoreMap& core = subMap(record, "coreLevels");
    // The count grows from 15 to 20 while the stored available list keeps its 15 entries, so the
    // two lists now differ in length.
    core.set("count", 20);
    StoreList finished(20, StoreValue(false));
    // Index 19 is level 20, because the core range has shift 0 and levels start at 1.
    finished[19] = true;
    core.set("finished", finished);
    storeRecord(record);
    Save::load();
    EXPECT_FALSE(tracedFailure());
    EXPECT_TRUE(Save::isLevelFinished(20));
    EXPECT_FALSE(Save::isLevelFinished(3));  // the stored list says so
    EXPECT_TRUE(Save::isLevelAvailable(4));  // missing entries beyond the stored list read false
    // makeProgress opened 17 in the expansion range, but the grown core range now covers 1 to 20
    // and its answer wins. Index 16 lies past its 15 stored entries, so the level reads as not
    // available.
    EXPECT_FALSE(Save::isLevelAvailable(17));
}

TEST_F(SaveTest, ShorterListsReadMissingEntriesAsFalse) {
    makeProgress();
    StoreMap record = storedRecord();
    // Two entries cover levels 1 and 2. Level 4, open in the original record, is index 3 and now
    // has no entry.
    subMap(record, "coreLevels").set("available", StoreList{true, true});
    storeRecord(record);
    Save::load();
    EXPECT_FALSE(tracedFailure());
    EXPECT_TRUE(Save::isLevelAvailable(2));
    EXPECT_FALSE(Save::isLevelAvailable(4));
}

TEST_F(SaveTest, AtMostFifteenDiamondsAreRead) {
    StoreMap record;
    Save::update();
    record = storedRecord();
    // Of the 40 true entries the first 15 count. Reading more would push the number found above 15
    // and the number missing, 15 - found, below zero.
    subMap(record, "diamonds").set("collected", StoreList(40, StoreValue(true)));
    storeRecord(record);
    Save::load();
    EXPECT_EQ(Save::diamondsCollected(), 15);
    EXPECT_EQ(Save::diamondsMissing(), 0);
}

TEST_F(SaveTest, EverySettingAndFlagIsSavedAtOnce) {
    struct Case {
        const char* description;
        std::function<void()> change;
        std::function<bool()> holds;
    } cases[] = {
        {"music", [] { Save::setMusicOn(false); }, [] { return !Save::isMusicEnabled(); }},
        {"sounds", [] { Save::setSoundsOn(false); }, [] { return !Save::areSoundsEnabled(); }},
        {"animation", [] { Save::setAnimationOn(true); }, [] { return Save::isAnimationEnabled(); }},
        {"diamond", [] { Save::addDiamondDiscovery(4); }, [] { return Save::wasDiamondFound(4); }},
        {"rating", [] { Save::markRatingAsShown(); }, [] { return Save::ratingShown(); }},
        {"secret room", [] { Save::setSecretRoomOpened(true); }, [] { return Save::getSecretRoomOpened(); }},
    };
    for (const auto& c : cases) {
        Save::resetForTests();
        c.change();
        // No update comes between the change and this load, so the value can hold only if the
        // setter wrote it to disk itself.
        loadAgain();
        EXPECT_TRUE(c.holds()) << c.description;
    }
}

TEST_F(SaveTest, LevelProgressWaitsForTheCallersSave) {
    Save::update();
    Save::makeLevelAvailable(2);
    Save::makeLevelFinished(1);
    // The two level calls above were not followed by a save, so this load goes back to the record
    // written at the start. A setter such as setMusicOn in between would have written them along
    // with its own value.
    loadAgain();
    EXPECT_FALSE(Save::isLevelAvailable(2));
    // The first attempt was lost with the load, so both calls are repeated, this time with an
    // update after them.
    Save::makeLevelAvailable(2);
    Save::makeLevelFinished(1);
    Save::update();
    loadAgain();
    EXPECT_TRUE(Save::isLevelAvailable(2));
    EXPECT_TRUE(Save::isLevelFinished(1));
}

TEST_F(SaveTest, LevelsOutsideBothRangesChangeNothing) {
    // 666 and 0 lie in neither range, and 19 is the first number past the expansion range. Such
    // calls have to be ignored without an index outside the lists.
    Save::makeLevelAvailable(666);
    Save::makeLevelFinished(666);
    Save::makeLevelFinished(0);
    EXPECT_FALSE(Save::isLevelAvailable(666));
    EXPECT_FALSE(Save::isLevelFinished(666));
    EXPECT_FALSE(Save::isLevelFinished(19));
}

TEST_F(SaveTest, FinishingLevelFifteenOpensSixteenInTheExpansionRange) {
    // Level 15 is the last entry of the core range, while 16, opened by its own call, is the first
    // of the expansion range. With no hook installed the highest level is 15, so finishing it
    // counts as finishing the last one.
    Save::makeLevelFinished(15);
    Save::makeLevelAvailable(16);
    EXPECT_TRUE(Save::isLastLevelFinished());
    EXPECT_TRUE(Save::isLevelAvailable(16));
}

TEST_F(SaveTest, LastPlayedLevelPageFollowsTheRunFromLevelOne) {
    struct Case {
        // The page is that of the first level missing from the run, three levels to a page. For 1,
        // 2 and 4 the run stops at 2, so level 3 decides and the page is 1. For 1 to 3 it is level
        // 4, on page 2.
        std::vector<int> finished;
        // After level 15 the next is 16, which is on page 6, but that page is given only if level
        // 17 exists; otherwise it stays at 5. With all 18 finished, level 19 would be on page 7,
        // and the result stays at 6.
        bool levelSeventeenExists;
        int page;
    } cases[] = {
        {{}, false, 1},
        {{1, 2}, false, 1},
        {{1, 2, 4}, false, 1},
        {{1, 2, 3}, false, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, false, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, 6},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, true, 6},
    };
    for (const auto& c : cases) {
        Save::resetForTests();
        // Answers yes for 17 alone. It refers to the loop's row, so it must not be called once the
        // row is gone; the next row replaces it and TearDown clears it.
        Levels::roomExists = [&c](int level) { return level == 17 && c.levelSeventeenExists; };
        for (int level : c.finished) Save::makeLevelFinished(level);
        EXPECT_EQ(Save::lastPlayedLevelPage(), c.page) << c.finished.size();
    }
}

TEST_F(SaveTest, EnableAllDiamondsAddsTheMissingOnes) {
    // Adds 0 to 12 and leaves 13 and 14 for the call under test.
    for (int i = 0; i < 13; ++i) Save::addDiamondDiscovery(i);
    Save::enableAllDiamonds();
    EXPECT_EQ(Save::diamondsCollected(), 15);
    EXPECT_EQ(Save::diamondsMissing(), 0);
    // There is no update before this load, so enableAllDiamonds must have saved by itself.
    loadAgain();
    EXPECT_EQ(Save::diamondsCollected(), 15);
}

TEST_F(SaveTest, RemoveSavesTheDefaultsAndKeepsReplays) {
    makeProgress();
    Save::storeRoomReplay(1, {1, 2, 2, 0});
    Save::remove();
    // Checked before and after a load, since the defaults have to be in memory and on disk alike.
    for (const auto& field : fields()) EXPECT_TRUE(field.defaults()) << field.name;
    loadAgain();
    for (const auto& field : fields()) EXPECT_TRUE(field.defaults()) << field.name;
    // The replay is in a store of its own, which resetting the record does not touch.
    EXPECT_EQ(Save::getRoomReplayData(1), (platform::StoreBytes{1, 2, 2, 0}));
}

TEST_F(SaveTest, ReplayStoresAreKeyedPerLevel) {
    // Up to 665 the level number is used as it is. From 666 on the special name counts from 1, so
    // 667 gives 667 - 665 = 2.
    struct Case {
        int level;
        const char* store;
    } cases[] = {{1, "DunsellowGravemont2_Room_1"},
                 {7, "DunsellowGravemont2_Room_7"},
                 {665, "DunsellowGravemont2_Room_665"},
                 {666, "DunsellowGravemont2_RoomSpecial_1"},
                 {667, "DunsellowGravemont2_RoomSpecial_2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Save::roomStoreName(c.level), c.store);
        // The last byte differs in every row, for example 665 % 256 = 153 and 666 % 256 = 154, so
        // a replay read from a neighbour's store would show.
        platform::StoreBytes bytes{1, 2, static_cast<uint8_t>(c.level % 256)};
        Save::storeRoomReplay(c.level, bytes);
        const StoreValue* stored = reopen(c.store)->data().find("saveData");
        // Stops the test on null, because the next check dereferences the pointer.
        ASSERT_NE(stored, nullptr) << c.store;
        EXPECT_EQ(*stored, StoreValue(bytes));
        EXPECT_EQ(Save::getRoomReplayData(c.level), bytes);
    }
}

TEST_F(SaveTest, ErasedOrMissingReplayReadsAsNone) {
    EXPECT_EQ(Save::getRoomReplayData(3), std::nullopt);
    Save::storeRoomReplay(3, {1, 2});
    Save::eraseRoomReplay(3);
    EXPECT_EQ(Save::getRoomReplayData(3), std::nullopt);
    // Looks at the store on disk, so that a replay dropped from memory alone does not pass.
    EXPECT_EQ(reopen(Save::roomStoreName(3))->data().find("saveData"), nullptr);
    EXPECT_EQ(Save::getRoomReplayData(4), std::nullopt);
}

TEST_F(SaveTest, ReplayOfAnotherKindReadsAsNone) {
    auto store = reopen(Save::roomStoreName(5));
    // Replays are stored as bytes; a text under the same key must read as no replay.
    store->data().set("saveData", "text");
    store->flush();
    EXPECT_EQ(Save::getRoomReplayData(5), std::nullopt);
}

TEST_F(SaveTest, FinishLevelRecordsTheLevelAndThenErasesItsReplay) {
    Save::storeRoomReplay(4, {1, 2, 2, 0});
    Save::finishLevel(4);
    // Checked before any load, so finishLevel itself must have removed the file, not a later load
    // completing the work. The whole file goes, not just the replay inside it.
    EXPECT_FALSE(fs::exists(directory / (Save::roomStoreName(4) + ".store")));
    loadAgain();
    EXPECT_TRUE(Save::isLevelFinished(4));
    EXPECT_TRUE(Save::isLevelAvailable(5));
    EXPECT_EQ(Save::getRoomReplayData(4), std::nullopt);
    // An orderly finish leaves nothing to complete, so the load has nothing to report.
    EXPECT_TRUE(traces.empty());
}

TEST_F(SaveTest, EndOfALevelCutShortByAKillIsCompletedByTheNextLoad) {
    // What finishLevel leaves when killed after its mark, and after its
    // record too; the secret level's finish changes nothing in the record.
    struct Case {
        int level;
        bool recordSaved;
    } cases[] = {{4, false}, {4, true}, {666, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.recordSaved ? " record saved" : " mark only"));
        Save::resetForTests();
        Save::update();
        Save::storeRoomReplay(c.level, {1, 2, 2, 0});
        auto replay = reopen(Save::roomStoreName(c.level));
        // Sets the mark by hand, as finishLevel does first. The steps after it are saving the
        // record and erasing the replay, and the rows stop before or after the first of these.
        replay->data().set(Save::REPLAY_FINISHED_KEY, true);
        replay->flush();
        if (c.recordSaved) {
            Save::makeLevelAvailable(c.level + 1);
            Save::makeLevelFinished(c.level);
            Save::update();
        }
        traces.clear();
        loadAgain();
        // 666 and the level after it are in neither range, so both read false, yet its replay must
        // still be erased.
        EXPECT_EQ(Save::isLevelFinished(c.level), c.level != 666);
        EXPECT_EQ(Save::isLevelAvailable(c.level + 1), c.level != 666);
        EXPECT_EQ(Save::getRoomReplayData(c.level), std::nullopt);
        // The one line reports the completion. The second load finds neither mark nor replay and
        // adds no line, which shows that the work is done once and then stays done.
        EXPECT_EQ(traces.size(), 1u);
        loadAgain();
        EXPECT_EQ(Save::isLevelFinished(c.level), c.level != 666);
        EXPECT_EQ(traces.size(), 1u);
    }
}

TEST_F(SaveTest, AFinishThatCannotBeSavedKeepsTheReplayUntilTheRecordIsWritten) {
    // A directory where the record's file belongs fails every write of it.
    // Either way of reaching the end of a level, finishing it now or
    // completing a finish that an earlier run left marked, must keep the
    // replay, which is then the only way back to the finished level.
    const fs::path recordFile = directory / (std::string(Save::STORE_NAME) + ".store");
    for (bool interruptedEarlier : {false, true}) {
        SCOPED_TRACE(interruptedEarlier ? "completed at load" : "finished now");
        // Starts each pass without the record and the mark left by the pass before.
        fs::remove_all(directory);
        loadAgain();
        Save::storeRoomReplay(8, {1, 2, 2, 0});
        // Made after the replay was stored. The replay has its own file, so it and its mark can
        // still be written while the record cannot.
        fs::create_directories(recordFile);
        if (interruptedEarlier) {
            auto replay = reopen(Save::roomStoreName(8));
            replay->data().set(Save::REPLAY_FINISHED_KEY, true);
            replay->flush();
            loadAgain();
        } else {
            Save::finishLevel(8);
        }
        // The path is still blocked, so this load fails to save the record too. The replay has to
        // survive repeated failures, not just the first.
        loadAgain();
        EXPECT_EQ(Save::getRoomReplayData(8), (platform::StoreBytes{1, 2, 2, 0}));

        // Takes away the obstacle, an empty directory. The mark is still in the replay store in
        // both passes, so the next load can finish the level, open level 9 and only then erase the
        // replay.
        fs::remove(recordFile);
        loadAgain();
        EXPECT_TRUE(Save::isLevelFinished(8));
        EXPECT_TRUE(Save::isLevelAvailable(9));
        EXPECT_EQ(Save::getRoomReplayData(8), std::nullopt);
    }
}

TEST_F(SaveTest, UnmarkedReplayOfAFinishedLevelPlayedAgainStaysOffered) {
    Save::finishLevel(2);
    // Stored after the finish, so it carries no mark. If load erased replays of finished levels by
    // the record alone, the second run through the level would be lost.
    Save::storeRoomReplay(2, {1, 2, 2, 0});
    loadAgain();
    EXPECT_TRUE(Save::isLevelFinished(2));
    EXPECT_EQ(Save::getRoomReplayData(2), (platform::StoreBytes{1, 2, 2, 0}));
}

TEST_F(SaveTest, LeftoverTemporaryFileOfAnInterruptedWriteLeavesTheOldRecord) {
    Save::setMusicOn(false);
    Save::storeRoomReplay(2, {1, 2, 3, 4});
    for (const char* name : {"DunsellowGravemont2", "DunsellowGravemont2_Room_2"}) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the load. Each leftover file holds 1, 2 and the letters "half".
        std::ofstream(directory / (std::string(name) + ".store.tmp"), std::ios::binary) << "\x01\x02half";
    }
    loadAgain();
    EXPECT_FALSE(Save::isMusicEnabled());
    EXPECT_EQ(Save::getRoomReplayData(2), (platform::StoreBytes{1, 2, 3, 4}));
    // A new write has to succeed although the leftover file is in its way.
    Save::setSoundsOn(false);
    loadAgain();
    EXPECT_FALSE(Save::areSoundsEnabled());
    EXPECT_TRUE(traces.empty());
}

TEST_F(SaveTest, ADamagedRecordOrReplayOpensTheVersionBeforeTheLastWrite) {
    makeProgress();
    // This is the last write of the record. The version before it still has music off, which is
    // what fields() expects as stored, so falling back one write makes every check pass.
    Save::setMusicOn(true);
    Save::storeRoomReplay(1, {1, 2, 3, 4});
    // A second write is needed, so that the four bytes of the first become the previous version.
    Save::storeRoomReplay(1, {1, 2, 3, 4, 5, 6});
    for (const char* name : {"DunsellowGravemont2", "DunsellowGravemont2_Room_1"}) {
        const fs::path file = directory / (std::string(name) + ".store");
        // Cutting off one byte is enough for the store to count as damaged.
        fs::resize_file(file, fs::file_size(file) - 1);
    }
    loadAgain();
    for (const Field& field : fields()) EXPECT_TRUE(field.stored()) << field.name;
    EXPECT_EQ(Save::getRoomReplayData(1), (platform::StoreBytes{1, 2, 3, 4}));
    EXPECT_EQ(traces, (std::vector<std::string>{"Store damaged: DunsellowGravemont2",
                                                "Store read from its previous version: DunsellowGravemont2",
                                                "Store damaged: DunsellowGravemont2_Room_1",
                                                "Store read from its previous version: DunsellowGravemont2_Room_1"}));
}

TEST_F(SaveTest, KillDuringWritesLeavesTheOldOrTheNewContent) {
    // A child rewrites the record and a replay as fast as it can and is killed
    // at varying moments; every kill must leave a whole record and a whole replay.
    Save::update();
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        // A failed fork returns -1, and kill with -1 would signal every process this user may
        // reach, so the test must stop here.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test framework, whose
            // TearDown would delete the directory the parent is about to check.
            for (int i = 1;; ++i) {
                // Each replay repeats one byte value, so a mix of two writes shows as two values.
                // Length and value change at different periods: i = 502 gives 1 + 2 = 3 bytes of
                // value 0.
                Save::storeRoomReplay(7, platform::StoreBytes(1 + i % 500, static_cast<uint8_t>(i % 251)));
                Save::setMusicOn(i % 2 == 0);
            }
        }
        // The waits run from 3 ms to 3 + 7 * 7 = 52 ms, so that the kills fall at different points
        // of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has ended, and writes nothing more, before the
        // files are read.
        int status = 0;
        ::waitpid(child, &status, 0);

        traces.clear();
        loadAgain();
        // Even falling back to a previous version would leave a trace, so the current files
        // themselves have to be whole after each kill.
        EXPECT_TRUE(traces.empty()) << round << ": " << (traces.empty() ? "" : traces.front());
        EXPECT_TRUE(Save::isLevelAvailable(1)) << round;
        auto replay = Save::getRoomReplayData(7);
        // There may be no replay yet if the first kill came before the first write was complete.
        if (replay) {
            ASSERT_FALSE(replay->empty());
            EXPECT_EQ(std::set<uint8_t>(replay->begin(), replay->end()).size(), 1u) << round;
        }
    }
}
