#pragma once

#include <optional>
#include <string>

#include "platform/LocalStore.h"

// The process-wide save record: settings, level progress, diamonds and two
// flags, written whole into its store and flushed after every change. Beside
// it one replay store per level holds the level's replay stream.
class Save {
public:
    static constexpr const char* STORE_NAME = "DunsellowGravemont2";
    static constexpr const char* RECORD_KEY = "save";
    static constexpr const char* ROOM_SAVE_PREFIX = "DunsellowGravemont2_Room_";
    static constexpr const char* ROOM_SPECIAL_SAVE_PREFIX = "DunsellowGravemont2_RoomSpecial_";
    static constexpr const char* REPLAY_KEY = "saveData";
    // Set in a replay store while the end of its level is being recorded.
    static constexpr const char* REPLAY_FINISHED_KEY = "levelFinished";

    // Reads the stored record, if any; a damaged one is read up to the first
    // field that fails (traced) and keeps its defaults from there on. Then
    // completes every end of a level that a kill interrupted (finishLevel).
    static void load();
    // Saves; answers whether the record reached the disk.
    static bool update();
    // A fresh record with the defaults, saved; the replay stores stay.
    static void remove();

    static void setMusicOn(bool value);
    static void setSoundsOn(bool value);
    static void setAnimationOn(bool value);
    static bool isMusicEnabled();
    static bool areSoundsEnabled();
    static bool isAnimationEnabled();

    // Not saved: the caller saves once after both end-of-level changes.
    static void makeLevelAvailable(int level);
    static void makeLevelFinished(int level);
    static bool isLevelAvailable(int level);
    static bool isLevelFinished(int level);
    static bool isLastLevelFinished();
    // The end of a level: the level finished, the next one available, saved,
    // and its replay erased once the record is written (a record that cannot
    // be written keeps the replay, to be continued or completed later). A kill at any moment of it leaves either the
    // level unfinished with its whole replay, or a replay marked as finished
    // that the next load completes, so a finished level never reads as
    // unfinished and never offers its old replay.
    static void finishLevel(int level);
    // 1 + (levels finished in a run from level 1) / 3, at most the page count.
    static int lastPlayedLevelPage();

    static void addDiamondDiscovery(int index);
    static bool wasDiamondFound(int index);
    static int diamondsCollected();
    static int diamondsMissing();
    static void enableAllDiamonds();

    static void markRatingAsShown();
    static bool ratingShown();
    static bool getSecretRoomOpened();
    static void setSecretRoomOpened(bool value);

    static std::string roomStoreName(int level);
    static std::optional<platform::StoreBytes> getRoomReplayData(int level);
    static void storeRoomReplay(int level, const platform::StoreBytes& data);
    static void eraseRoomReplay(int level);

    // Puts the in-memory record back to its defaults without writing it.
    static void resetForTests();
};
