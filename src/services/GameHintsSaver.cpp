/*
 * Keeps the hint credits in memory and mirrors each change into the local store. Construction
 * reads and repairs the store, rolls the day over and then announces a reached maximum. Later
 * calls change the fields first, write and flush them, and raise stage events that make listeners
 * such as the hint button read the new total. Credits come from one rating and from watched
 * videos, and go when a level's walkthrough is paid for.
 */
#include "services/GameHintsSaver.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <optional>

#include "platform/Device.h"
#include "platform/LocalStore.h"
#include "platform/display/Stage.h"
#include "services/AdManager.h"
#include "services/HintToast.h"

namespace {

using platform::StoreValue;

constexpr const char* TOTAL_HINTS = "totalHints";
constexpr const char* HINTS_STATUS = "hintsStatus";
constexpr const char* HAS_RATE_APP = "hasRateApp";
constexpr const char* CUR_GET_HINTS = "curGetHints";
constexpr const char* CUR_DATE = "curDate";
constexpr const char* VIEW_VIDEO_COUNT = "viewVideoCount";

// Accepts whole and real numbers alike, because a count may be stored in either form; other kinds
// of value give nothing.
std::optional<double> numberOf(const StoreValue* value) {
    if (!value) return std::nullopt;
    if (const auto* whole = value->get<int64_t>()) return double(*whole);
    if (const auto* real = value->get<double>()) return *real;
    return std::nullopt;
}

// A count as stored, or nothing when no number is stored; below 0 reads as 0.
std::optional<int> countOf(const StoreValue* value) {
    const std::optional<double> number = numberOf(value);
    if (!number) return std::nullopt;
    // NaN has to go before the clamp, which would let it through to an undefined cast. Otherwise
    // 2.9 reads as 2, -3 as 0, and a number too large for int as INT_MAX.
    if (std::isnan(*number)) return 0;
    return static_cast<int>(std::clamp(std::trunc(*number), 0.0, double(INT_MAX)));
}

// Stays at the top value, since overflowing a signed int is undefined.
int plusOne(int count) { return count == INT_MAX ? count : count + 1; }

bool isDateNumber(double number) {
    // Written as a negated range so that NaN fails too; the bounds also make the cast below fit.
    // 20240230 passes here and splits into 2024, 2 and 30, which the calendar check then rejects.
    if (!(number >= 10101 && number <= 99991231) || number != std::trunc(number)) return false;
    const int whole = static_cast<int>(number);
    const std::chrono::year_month_day date{std::chrono::year(whole / 10000),
                                           std::chrono::month(static_cast<unsigned>(whole / 100 % 100)),
                                           std::chrono::day(static_cast<unsigned>(whole % 100))};
    return date.ok();
}

// A level paid for is stored as 1; anything else counts as not paid.
bool isSet(const StoreValue& entry) {
    // A number decides by being non-zero, a boolean by its value; an empty entry, as
    // writeHintsStatus leaves for unpaid levels, reads as not paid.
    const std::optional<double> number = numberOf(&entry);
    if (number) return *number != 0;
    const bool* flag = entry.get<bool>();
    return flag && *flag;
}

bool isHintLevel(int level) { return level >= 1 && level <= GameHintsSaver::HINT_LEVELS; }

void raiseOnStage(const char* type) {
    // Without a stage the event is lost; nothing queues it for later.
    if (const auto stage = AdManager::stage.lock()) stage->dispatchEvent(type);
}

}  // namespace

int GameHintsSaver::localDateNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5
    // = 20240305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

GameHintsSaver& GameHintsSaver::instance() {
    // Built at the first call, which is also when a new player's starting credits are taken from
    // the settings and stored.
    static GameHintsSaver saver;
    return saver;
}

GameHintsSaver::GameHintsSaver(DateSource today)
    : _today(std::move(today)), _store(platform::LocalStore::open(STORE_NAME)) {
    // The order matters: the day can be compared only once it is read, and the maximum is checked
    // after the rollover so that yesterday's count raises no event today.
    readStore();
    startTheDay();
    checkGetMaxHints();
}

void GameHintsSaver::readStore() {
    platform::StoreMap& data = _store->data();
    // Each missing key takes its first-run value, written at once.
    auto readCount = [&](const char* key, int firstRun) {
        if (const std::optional<int> stored = countOf(data.find(key))) return *stored;
        const int value = std::max(firstRun, 0);
        data.set(key, value);
        flush();
        return value;
    };
    _totalHints = readCount(TOTAL_HINTS, AdManager::max_free_hints);

    const StoreValue* storedStatus = data.find(HINTS_STATUS);
    if (const auto* status = storedStatus ? storedStatus->get<platform::StoreList>() : nullptr) {
        const size_t levels = std::min(status->size(), _hintsStatus.size());
        // A shorter stored list leaves the remaining levels unpaid.
        for (size_t i = 0; i < levels; ++i) _hintsStatus[i] = isSet((*status)[i]);
    } else {
        data.set(HINTS_STATUS, platform::StoreList{});
        flush();
    }

    const StoreValue* rated = data.find(HAS_RATE_APP);
    // Anything but a stored true is overwritten with false, which leaves the rating credit open.
    _hasRateApp = rated && *rated == StoreValue(true);
    if (!_hasRateApp) {
        data.set(HAS_RATE_APP, false);
        flush();
    }

    _curGetHints = readCount(CUR_GET_HINTS, 0);

    const std::optional<double> date = numberOf(data.find(CUR_DATE));
    if (date && isDateNumber(*date)) {
        _curDate = static_cast<int>(*date);
    } else {
        // The day's count belongs to its date: with no date it starts afresh.
        _curDate = _today();
        _curGetHints = 0;
        data.set(CUR_DATE, double(_curDate));
        data.set(CUR_GET_HINTS, _curGetHints);
        flush();
    }

    _viewVideoCount = readCount(VIEW_VIDEO_COUNT, 0);
}

void GameHintsSaver::startTheDay() {
    const int today = _today();
    // Numbers of the form yyyymmdd sort like the dates themselves. A clock set back therefore
    // gives no fresh allowance. The video count is left alone, so progress toward a credit carries
    // over to the next day.
    if (_curDate >= today) return;
    _curDate = today;
    _curGetHints = 0;
    _store->data().set(CUR_DATE, double(_curDate));
    _store->data().set(CUR_GET_HINTS, _curGetHints);
    flush();
}

void GameHintsSaver::setTotalHints(int credits) {
    _totalHints = std::max(credits, 0);
    _store->data().set(TOTAL_HINTS, _totalHints);
    flush();
}

bool GameHintsSaver::isOpened(int level) const { return isHintLevel(level) && _hintsStatus[level - 1]; }

bool GameHintsSaver::checkHintsUnLock(int level) const {
    const bool hasCredit = _totalHints > 0;
    // While hints_save holds, a level once paid for opens even with no credits left; otherwise
    // earlier payments count for nothing.
    return AdManager::hints_save ? isOpened(level) || hasCredit : hasCredit;
}

void GameHintsSaver::setHintsUnlock(int level) {
    // Having no credit ends here, which keeps the total from going below 0.
    if (!isHintLevel(level) || _totalHints <= 0) return;
    if (AdManager::hints_save) {
        // Already paid for, so showing it again is free.
        if (_hintsStatus[level - 1]) return;
        _hintsStatus[level - 1] = true;
        writeHintsStatus();
    }
    --_totalHints;
    _store->data().set(TOTAL_HINTS, _totalHints);
    flush();
}

void GameHintsSaver::getFreeHintsByRate() {
    if (_hasRateApp) return;
    // The flag and the credit are written before a single flush, so that they are saved together.
    _hasRateApp = true;
    _totalHints = plusOne(_totalHints);
    _store->data().set(HAS_RATE_APP, true);
    _store->data().set(TOTAL_HINTS, _totalHints);
    flush();
    raiseOnStage(AdManager::HINTS_GET_FREE);
}

void GameHintsSaver::getFreeHintsByViewVideo() {
    // At the daily maximum a video is neither counted nor answered with a toast.
    if (getMaxHints()) return;
    _viewVideoCount = plusOne(_viewVideoCount);
    // With max_view_video at 2, the first video brings the count to 1 and a toast asking for 1
    // more; the second reaches 2, clears the count and adds a credit. Comparing with >= also pays
    // when a stored count already exceeds a lowered limit.
    if (_viewVideoCount >= AdManager::max_view_video) {
        _viewVideoCount = 0;
        _curGetHints = plusOne(_curGetHints);
        _totalHints = plusOne(_totalHints);
        _store->data().set(CUR_GET_HINTS, _curGetHints);
        _store->data().set(TOTAL_HINTS, _totalHints);
        flush();
        raiseOnStage(AdManager::HINTS_GET_FREE);
        checkGetMaxHints();
        showPopup(creditToast());
    } else {
        showPopup(progressToast(AdManager::max_view_video - _viewVideoCount));
    }
    _store->data().set(VIEW_VIDEO_COUNT, _viewVideoCount);
    flush();
}

// A limit of 0 counts as reached from the start, so videos then earn nothing.
bool GameHintsSaver::getMaxHints() const { return _curGetHints >= AdManager::max_get_hints; }

void GameHintsSaver::checkGetMaxHints() const {
    if (getMaxHints()) raiseOnStage(AdManager::HINTS_GET_MAX);
}

std::string GameHintsSaver::getTips() const { return AdManager::hints_type != 0 ? "攻略" : "提示"; }

std::string GameHintsSaver::creditToast() const {
    const std::string tag = platform::deviceFacts().languageTag;
    // Only these two exact tags get Chinese text; others, zh-HK among them, fall through to
    // English.
    if (tag == "zh-CN") return "恭喜您得到1个" + getTips();
    if (tag == "zh-TW") return "恭喜您得到1個" + getTips();
    return "Great, you get 1 hint";
}

std::string GameHintsSaver::progressToast(int videosLeft) const {
    const std::string tag = platform::deviceFacts().languageTag;
    const std::string n = std::to_string(videosLeft);
    if (tag == "zh-CN") return "再观看" + n + "次即可得到" + getTips();
    if (tag == "zh-TW") return "再觀看" + n + "次即可得到" + getTips();
    return "Please watch " + n + " more video to get free hints";
}

void GameHintsSaver::showPopup(const std::string& message, double time) const { HintToast::show(message, time); }

void GameHintsSaver::writeHintsStatus() {
    platform::StoreList status;
    // Searching from the back finds the last paid level, and the distance to rend is its level
    // number. With levels 1 and 3 paid, used is 3 and the list becomes 1, empty, 1; with none paid
    // it is empty.
    const auto last = std::find(_hintsStatus.rbegin(), _hintsStatus.rend(), true);
    const size_t used = static_cast<size_t>(_hintsStatus.rend() - last);
    for (size_t i = 0; i < used; ++i) {
        if (_hintsStatus[i]) {
            status.emplace_back(1);
        } else {
            status.emplace_back();
        }
    }
    _store->data().set(HINTS_STATUS, std::move(status));
}

void GameHintsSaver::flush() { _store->flush(); }
