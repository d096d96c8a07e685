/*
 * Keeps the game's progress in one in-memory record and writes it whole to its store. load() must
 * come before the setters, because each of those writes the current record over the stored one.
 * Level queries try the core range first and fall back to the expansion range. Ending a level
 * involves two stores: the replay store is marked, the record is saved, then the replay is erased.
 * load() uses the mark to complete a sequence that was cut short.
 */
#include "save/Save.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Trace.h"
#include "save/Diamonds.h"
#include "save/Levels.h"
#include "save/StoredFields.h"

namespace {

const int CORE_LEVEL_COUNT = 15;
const int EXPANSION_LEVEL_COUNT = 3;
const int LAST_CORE_LEVEL = 15;
const int FIRST_SPECIAL_LEVEL = 666;

struct Record {
    bool musicOn = true;
    bool soundsOn = true;
    bool animationOn = false;
    Levels coreLevels{CORE_LEVEL_COUNT, 0};
    // Starts where the core range ends: shift 15 with 3 levels covers 16 to 18.
    Levels expansionLevels{EXPANSION_LEVEL_COUNT, CORE_LEVEL_COUNT};
    Diamonds diamonds;
    bool ratingShown = false;
    bool secretRoomOpened = false;

    // Level 1 has no predecessor whose finish could open it, so a new record opens it.
    Record() { coreLevels.makeAvailable(1); }

    platform::StoreMap serialize() const {
        platform::StoreMap map;
        map.set("musicOn", musicOn);
        map.set("soundsOn", soundsOn);
        map.set("animationOn", animationOn);
        map.set("coreLevels", coreLevels.serialize());
        map.set("expansionLevels", expansionLevels.serialize());
        map.set("diamonds", diamonds.serialize());
        map.set("ratingShown", ratingShown);
        map.set("secretRoomOpened", secretRoomOpened);
        return map;
    }

    // Field by field in stored order, so a failure keeps everything before it.
    void deserialize(const platform::StoreValue& data) {
        const platform::StoreMap& map = stored::map(data, "save");
        musicOn = stored::boolean(map, "musicOn");
        soundsOn = stored::boolean(map, "soundsOn");
        animationOn = stored::boolean(map, "animationOn");
        coreLevels.deserialize(field(map, "coreLevels"));
        expansionLevels.deserialize(field(map, "expansionLevels"));
        diamonds.deserialize(field(map, "diamonds"));
        ratingShown = stored::boolean(map, "ratingShown");
        // boolean() reads a missing key as false instead of throwing; the has() test lets a record
        // without this key keep the value already in memory.
        if (map.has("secretRoomOpened")) secretRoomOpened = stored::boolean(map, "secretRoomOpened");
    }

    static const platform::StoreValue& field(const platform::StoreMap& map, const std::string& key) {
        const platform::StoreValue* value = map.find(key);
        if (!value) throw stored::FieldError(key + " is missing");
        return *value;
    }
};

// Built with defaults on first use and shared by the whole process; remove() and resetForTests()
// assign into this same object.
Record& record() {
    static Record instance;
    return instance;
}

std::shared_ptr<platform::LocalStore> recordStore() { return platform::LocalStore::open(Save::STORE_NAME); }

std::shared_ptr<platform::LocalStore> replayStore(int level) {
    return platform::LocalStore::open(Save::roomStoreName(level));
}

// Every level that can have a replay store: both ranges and the secret level.
std::vector<int> levelsWithReplays() {
    std::vector<int> levels;
    for (int level = 1; level <= CORE_LEVEL_COUNT + EXPANSION_LEVEL_COUNT; ++level) levels.push_back(level);
    levels.push_back(FIRST_SPECIAL_LEVEL);
    return levels;
}

// A missing key, a value that is not Boolean and a stored false all count as unmarked.
bool replayMarkedFinished(int level) {
    const platform::StoreValue* mark = replayStore(level)->data().find(Save::REPLAY_FINISHED_KEY);
    return mark && mark->get<bool>() && *mark->get<bool>();
}

// The record's part of the end of a level. The replay is erased only once
// the record that makes it unneeded is on disk: until then it is the only
// way back to the finished level.
void recordFinished(int level) {
    // After level 15 this opens 16, in the expansion range. After 18, level 19 lies in neither
    // range and is ignored. For 666 neither call changes a flag, yet the replay is still erased
    // after a successful save.
    Save::makeLevelAvailable(level + 1);
    Save::makeLevelFinished(level);
    if (Save::update()) Save::eraseRoomReplay(level);
}

// A level whose record again fails to save is not erased here, so its mark lets a later load try
// once more.
void completeInterruptedFinishes() {
    for (int level : levelsWithReplays()) {
        if (!replayMarkedFinished(level)) continue;
        platform::trace("The end of level", level, "was interrupted; it is recorded now");
        recordFinished(level);
    }
}

}  // namespace

void Save::load() {
    auto store = recordStore();
    const platform::StoreValue* stored = store->data().find(RECORD_KEY);
    try {
        if (stored) record().deserialize(*stored);
    } catch (const std::exception& failure) {
        platform::trace("Loading save file failed!", failure.what());
    }
    // Runs after the record is read, even when reading failed part way: it may write the whole
    // record, and doing so earlier would replace stored progress with defaults.
    completeInterruptedFinishes();
}

bool Save::update() {
    auto store = recordStore();
    store->data().set(RECORD_KEY, record().serialize());
    return store->flush();
}

void Save::remove() {
    record() = Record();
    update();
}

void Save::setMusicOn(bool value) {
    record().musicOn = value;
    update();
}

void Save::setSoundsOn(bool value) {
    record().soundsOn = value;
    update();
}

void Save::setAnimationOn(bool value) {
    record().animationOn = value;
    update();
}

bool Save::isMusicEnabled() { return record().musicOn; }
bool Save::areSoundsEnabled() { return record().soundsOn; }
bool Save::isAnimationEnabled() { return record().animationOn; }

void Save::makeLevelAvailable(int level) {
    if (record().coreLevels.containsLevel(level)) record().coreLevels.makeAvailable(level);
    else record().expansionLevels.makeAvailable(level);
}

void Save::makeLevelFinished(int level) {
    if (record().coreLevels.containsLevel(level)) record().coreLevels.finish(level);
    else record().expansionLevels.finish(level);
}

bool Save::isLevelAvailable(int level) {
    if (record().coreLevels.containsLevel(level)) return record().coreLevels.isAvailable(level);
    return record().expansionLevels.isAvailable(level);
}

bool Save::isLevelFinished(int level) {
    if (record().coreLevels.containsLevel(level)) return record().coreLevels.isFinished(level);
    return record().expansionLevels.isFinished(level);
}

bool Save::isLastLevelFinished() { return isLevelFinished(LAST_CORE_LEVEL); }

// Only an unbroken run counts: levels 1 to 7 finished give 1 + 7 / 3 = page 3, while 1, 2 and 4
// give a run of 2 and page 1. With a maximum of 15 and all finished, the sum is 6, which the page
// count caps at 5.
int Save::lastPlayedLevelPage() {
    int finishedRun = 0;
    while (finishedRun + 1 <= Levels::maximumLevel() && isLevelFinished(finishedRun + 1)) ++finishedRun;
    return std::min(1 + finishedRun / Levels::levelsPerPage, Levels::maximumPages());
}

void Save::addDiamondDiscovery(int index) {
    record().diamonds.add(index);
    update();
}

bool Save::wasDiamondFound(int index) { return record().diamonds.wasFound(index); }
int Save::diamondsCollected() { return record().diamonds.collected(); }
int Save::diamondsMissing() { return Diamonds::COUNT - diamondsCollected(); }

void Save::enableAllDiamonds() {
    for (int index = 0; index < Diamonds::COUNT; ++index) {
        // Each newly added diamond saves the record; those already found are skipped and cost no
        // write.
        if (!wasDiamondFound(index)) addDiamondDiscovery(index);
    }
}

void Save::markRatingAsShown() {
    record().ratingShown = true;
    update();
}

bool Save::ratingShown() { return record().ratingShown; }
bool Save::getSecretRoomOpened() { return record().secretRoomOpened; }

void Save::setSecretRoomOpened(bool value) {
    record().secretRoomOpened = value;
    update();
}

// Ordinary levels keep their number, special ones count from 1: level 5 gives the suffix 5, level
// 666 gives 666 - 665 = 1.
std::string Save::roomStoreName(int level) {
    if (level < FIRST_SPECIAL_LEVEL) return ROOM_SAVE_PREFIX + std::to_string(level);
    return ROOM_SPECIAL_SAVE_PREFIX + std::to_string(level - (FIRST_SPECIAL_LEVEL - 1));
}

// Answers a copy of the bytes, or nullopt when the key is missing or holds another kind of value.
std::optional<platform::StoreBytes> Save::getRoomReplayData(int level) {
    const platform::StoreValue* value = replayStore(level)->data().find(REPLAY_KEY);
    const auto* bytes = value ? value->get<platform::StoreBytes>() : nullptr;
    if (!bytes) return std::nullopt;
    return *bytes;
}

void Save::storeRoomReplay(int level, const platform::StoreBytes& data) {
    auto store = replayStore(level);
    store->data().set(REPLAY_KEY, data);
    store->flush();
}

void Save::finishLevel(int level) {
    // The mark first: until the record says finished, the replay must stay
    // whole, and once it does, the replay must be known as finished.
    auto store = replayStore(level);
    store->data().set(REPLAY_FINISHED_KEY, true);
    store->flush();
    recordFinished(level);
}

void Save::eraseRoomReplay(int level) { replayStore(level)->clear(); }

void Save::resetForTests() { record() = Record(); }
