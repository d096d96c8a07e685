#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class LocalStore;
}

// The player's hint credits and the rules for spending and earning them,
// kept in the local store "Escape_Game_Saver" and flushed after every
// change. The limits are the advertising service's settings, read at each
// use. The store is outside input: counts read back below 0 as 0, at most
// 16 levels are read, and a day that is no date is replaced by today.
class GameHintsSaver {
public:
    static constexpr const char* STORE_NAME = "Escape_Game_Saver";
    // Hint levels 1 to 15 are the levels, 16 the secret level.
    static constexpr int HINT_LEVELS = 16;
    static constexpr double TOAST_MS = 3000;

    // The local date as the number yyyymmdd.
    using DateSource = std::function<int()>;
    static int localDateNumber();

    // The single store, made on first use.
    static GameHintsSaver& instance();

    // Opens the store, writes what is missing, starts a new day when the
    // stored one is past and announces a reached daily maximum. The game
    // has one (instance()); tests make their own.
    explicit GameHintsSaver(DateSource today = localDateNumber);

    int totalHints() const { return _totalHints; }
    // Stores the count (never below 0); raises nothing.
    void setTotalHints(int credits);

    // Whether the walkthrough of the hint level may be shown now.
    bool checkHintsUnLock(int level) const;
    // Pays for showing it: once per level while hints_save holds, else every time.
    void setHintsUnlock(int level);
    // The one rating credit, once ever.
    void getFreeHintsByRate();
    // One watched rewarded video: a credit every max_view_video videos, at
    // most max_get_hints credits a day; each counted video shows a toast.
    void getFreeHintsByViewVideo();
    // The credits earned today reached max_get_hints.
    bool getMaxHints() const;

    bool isOpened(int level) const;
    bool hasRateApp() const { return _hasRateApp; }
    int curGetHints() const { return _curGetHints; }
    int curDate() const { return _curDate; }
    int viewVideoCount() const { return _viewVideoCount; }

private:
    void readStore();
    void startTheDay();
    void checkGetMaxHints() const;
    std::string getTips() const;
    std::string creditToast() const;
    std::string progressToast(int videosLeft) const;
    void showPopup(const std::string& message, double time = TOAST_MS) const;
    void writeHintsStatus();
    void flush();

    DateSource _today;
    std::shared_ptr<platform::LocalStore> _store;
    int _totalHints = 0;
    std::array<bool, HINT_LEVELS> _hintsStatus{};
    bool _hasRateApp = false;
    int _curGetHints = 0;
    int _curDate = 0;
    int _viewVideoCount = 0;
};
