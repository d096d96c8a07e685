/*
 * Exercises the saved hint credits: how they are spent on levels, earned by a rating or by videos,
 * limited per day, and read back from damaged or extreme stored values. The tests seed the store
 * file, build a saver with a fixed day through launch, call it, and then compare its getters, the
 * events caught on the stage, the toasts and the file itself. A second launch stands for a later
 * run, so it sees only what the earlier saver has already written. The limits live in static
 * AdManager fields, which SetUp puts back before each test.
 */
#include "services/GameHintsSaver.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "menu/Menu.h"
#include "platform/LocalStore.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"
#include "view/InGameMenu.h"
#include "content/layouts/OverlayView.h"

namespace {

using platform::StoreList;
using platform::StoreMap;
using platform::StoreValue;

// The day is one number, year * 10000 + month * 100 + day, so a later date is also a larger
// number.
constexpr int TODAY = 20260315;

class GameHintsSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage and the limits are static and several tests change them, so all are set again
        // here. The stage must be in place before a saver is created, because creation can already
        // raise an event on it.
        AdManager::stage = platform_.application().stage();
        AdManager::max_free_hints = 2;
        AdManager::max_get_hints = 15;
        AdManager::max_view_video = 2;
        AdManager::hints_type = 1;
        AdManager::hints_save = true;
        for (const char* type : {AdManager::HINTS_GET_FREE, AdManager::HINTS_GET_MAX}) {
            platform_.stage().addEventListener(type, recordEvent_);
        }
    }
    void TearDown() override { AdManager::stage.reset(); }

    // A run of the game: the store as the previous runs left it on disk.
    std::unique_ptr<GameHintsSaver> launch() {
        // The directory does not change. The call is there so that the next open reads the file
        // instead of a store still held in memory from an earlier saver.
        platform::LocalStore::setDirectory(platform::LocalStore::directory());
        // The saver asks the fixture for the day, so results don't depend on the real clock. The
        // lambda holds this, so a saver must not outlive the fixture.
        return std::make_unique<GameHintsSaver>([this] { return today_; });
    }

    // What the file holds, read afresh.
    StoreMap stored() const {
        platform::LocalStore::setDirectory(platform::LocalStore::directory());
        return platform::LocalStore::open(GameHintsSaver::STORE_NAME)->data();
    }

    void storeBeforeLaunch(const StoreMap& values) {
        platform::LocalStore::setDirectory(platform::LocalStore::directory());
        auto store = platform::LocalStore::open(GameHintsSaver::STORE_NAME);
        // The whole content is replaced, not merged, so an empty map leaves a store without any
        // key, as on a first run.
        store->data() = values;
        store->flush();
    }

    // The messages of the toasts on the stage, bottom first.
    std::vector<std::string> toasts() {
        std::vector<std::string> shown;
        for (const auto& child : platform_.stage().children()) {
            auto* band = dynamic_cast<platform::Sprite*>(child.get());
            // A toast is told from other stage children by its shape: a sprite whose single child
            // is a text field. Anything else on the stage is skipped.
            if (!band || band->numChildren() != 1) continue;
            if (auto* text = dynamic_cast<platform::TextField*>(band->getChildAt(0).get())) shown.push_back(text->text());
        }
        return shown;
    }

    platform::headless::HeadlessPlatform platform_;
    int today_ = TODAY;
    std::vector<std::string> events_;
    // One listener serves both event types, so events_ also shows the order in which different
    // types were raised.
    platform::EventListener recordEvent_{[this](platform::Event& event) { events_.push_back(event.type()); }};
};

TEST_F(GameHintsSaverTest, FirstRunStoresTheFreeCreditsAndEveryOtherKey) {
    auto saver = launch();
    EXPECT_EQ(saver->totalHints(), 2);
    EXPECT_FALSE(saver->hasRateApp());
    EXPECT_EQ(saver->curGetHints(), 0);
    EXPECT_EQ(saver->curDate(), TODAY);
    EXPECT_EQ(saver->viewVideoCount(), 0);
    for (int level = 1; level <= GameHintsSaver::HINT_LEVELS; ++level) EXPECT_FALSE(saver->isOpened(level));

    const StoreMap data = stored();
    EXPECT_EQ(*data.find("totalHints"), StoreValue(2));
    // No level has been paid for yet, so the list is empty rather than filled with sixteen zeros.
    EXPECT_EQ(*data.find("hintsStatus"), StoreValue(StoreList{}));
    EXPECT_EQ(*data.find("hasRateApp"), StoreValue(false));
    EXPECT_EQ(*data.find("curGetHints"), StoreValue(0));
    EXPECT_EQ(*data.find("curDate"), StoreValue(double(TODAY)));
    EXPECT_EQ(*data.find("viewVideoCount"), StoreValue(0));
    EXPECT_TRUE(events_.empty());
}

TEST_F(GameHintsSaverTest, StoredZerosStayZeroOnTheNextRun) {
    storeBeforeLaunch({});
    auto first = launch();
    first->setTotalHints(0);
    // The free credits are for a store that lacks the key. With the limit raised to 7, a stored 0
    // taken for a missing value would show up as 7 in the second run.
    AdManager::max_free_hints = 7;
    // The first saver is still alive here, so the 0 can only be read back if setTotalHints writes
    // at once and not on destruction.
    auto second = launch();
    EXPECT_EQ(second->totalHints(), 0);
    EXPECT_EQ(second->curGetHints(), 0);
    EXPECT_EQ(second->viewVideoCount(), 0);
}

struct Opening {
    int level;
    bool allowed;
    int creditsAfter;
};

struct RuleCase {
    const char* name;
    bool hintsSave;
    int credits;
    std::vector<Opening> openings;  // each as the hint button does it: check, then pay
};

TEST_F(GameHintsSaverTest, OpeningsCostCreditsByTheRule) {
    // With hints_save on and one credit, level 5 takes the credit (1 to 0), opens again for
    // nothing, and level 6 is refused. With it off, the second opening of level 5 is refused too,
    // since a payment covers a single opening.
    const RuleCase cases[] = {
        {"keep opened: a paid level stays free", true, 1, {{5, true, 0}, {5, true, 0}, {6, false, 0}}},
        {"keep opened: each new level costs one", true, 2, {{1, true, 1}, {1, true, 1}, {2, true, 0}, {3, false, 0}}},
        {"pay per opening: one credit, one opening", false, 1, {{5, true, 0}, {5, false, 0}}},
        {"pay per opening: every opening costs", false, 2, {{3, true, 1}, {3, true, 0}, {3, false, 0}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty store, or the levels paid for in the row before would still
        // count as open.
        storeBeforeLaunch({});
        AdManager::hints_save = c.hintsSave;
        auto saver = launch();
        saver->setTotalHints(c.credits);
        for (const Opening& opening : c.openings) {
            EXPECT_EQ(saver->checkHintsUnLock(opening.level), opening.allowed) << "level " << opening.level;
            if (opening.allowed) saver->setHintsUnlock(opening.level);
            EXPECT_EQ(saver->totalHints(), opening.creditsAfter) << "level " << opening.level;
        }
        EXPECT_EQ(launch()->totalHints(), saver->totalHints());
    }
}

TEST_F(GameHintsSaverTest, PaidLevelStaysOpenInLaterRunsWithoutCredits) {
    auto saver = launch();
    saver->setTotalHints(1);
    saver->setHintsUnlock(16);
    // Levels count from 1 and the list from 0, so level 16 is entry 15. The 15 entries before it
    // are filled with empty values, not zeros.
    StoreList onlyTheSecretLevel(15, StoreValue());
    onlyTheSecretLevel.push_back(1);
    EXPECT_EQ(*stored().find("hintsStatus"), StoreValue(onlyTheSecretLevel));

    auto later = launch();
    EXPECT_EQ(later->totalHints(), 0);
    EXPECT_TRUE(later->checkHintsUnLock(16));
    // Paying again for an open level must neither fail for lack of credit nor push the count below
    // 0.
    later->setHintsUnlock(16);
    EXPECT_EQ(later->totalHints(), 0);
    EXPECT_FALSE(later->checkHintsUnLock(15));
}

TEST_F(GameHintsSaverTest, RatingGrantsOneCreditOnceEver) {
    auto saver = launch();
    saver->getFreeHintsByRate();
    saver->getFreeHintsByRate();
    EXPECT_EQ(saver->totalHints(), 3);
    // The rating is remembered in the store, so a fresh saver refuses it as well: 2 free credits +
    // 1 stay at 3 through three more launches, with a single event in all.
    launch()->getFreeHintsByRate();
    EXPECT_EQ(launch()->totalHints(), 3);
    EXPECT_TRUE(launch()->hasRateApp());
    EXPECT_EQ(events_, std::vector<std::string>{AdManager::HINTS_GET_FREE});
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GameHintsSaverTest, EverySecondVideoGrantsACreditUpToTheDaysMaximum) {
    AdManager::max_get_hints = 2;
    auto saver = launch();
    std::vector<size_t> toastsAtMaximum;
    platform_.stage().addEventListener(AdManager::HINTS_GET_MAX, [&](platform::Event&) {
        toastsAtMaximum.push_back(toasts().size());
    });
    // Videos 1 and 3 show the progress toast, videos 2 and 4 each grant a credit and set the count
    // back to 0. The total goes from 2 to 4 and the day's maximum of 2 is reached, so videos 5 and
    // 6 change nothing.
    for (int video = 0; video < 6; ++video) saver->getFreeHintsByViewVideo();

    EXPECT_EQ(saver->totalHints(), 4);
    EXPECT_EQ(saver->curGetHints(), 2);
    EXPECT_EQ(saver->viewVideoCount(), 0);
    EXPECT_TRUE(saver->getMaxHints());
    // The maximum is announced once, right after the credit that reaches it. The two videos that
    // follow do not announce it again.
    EXPECT_EQ(events_, (std::vector<std::string>{AdManager::HINTS_GET_FREE, AdManager::HINTS_GET_FREE,
                                                 AdManager::HINTS_GET_MAX}));
    // The credit toast comes after the maximum was announced; the videos past it show nothing.
    EXPECT_EQ(toastsAtMaximum, std::vector<size_t>{3});
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Please watch 1 more video to get free hints", "Great, you get 1 hint",
                                                  "Please watch 1 more video to get free hints",
                                                  "Great, you get 1 hint"}));
    const StoreMap data = stored();
    EXPECT_EQ(*data.find("totalHints"), StoreValue(4));
    EXPECT_EQ(*data.find("curGetHints"), StoreValue(2));
    EXPECT_EQ(*data.find("viewVideoCount"), StoreValue(0));
}

TEST_F(GameHintsSaverTest, OneVideoACreditShowsNoProgressToast) {
    // At one video per credit the count never rests between two credits, so there is no remaining
    // number to show and each call goes straight to the credit toast.
    AdManager::max_view_video = 1;
    auto saver = launch();
    saver->getFreeHintsByViewVideo();
    saver->getFreeHintsByViewVideo();
    EXPECT_EQ(saver->totalHints(), 4);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Great, you get 1 hint", "Great, you get 1 hint"}));
}

struct DayCase {
    const char* name;
    double storedDate;
    int storedCurGetHints;
    int curGetHints;
    int curDate;
};

TEST_F(GameHintsSaverTest, ANewDayClearsTheVideoCreditsButKeepsTheVideoCount) {
    // Only a stored day before today clears the day's credits. A stored day after today is kept
    // along with its 5 credits, so setting the clock back does not earn a second allowance.
    const DayCase cases[] = {
        {"an earlier day", 20260314, 5, 0, TODAY},
        {"today", TODAY, 5, 5, TODAY},
        {"a later day (the clock set back)", 20260401, 5, 5, 20260401},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMap values;
        values.set("curDate", c.storedDate);
        values.set("curGetHints", c.storedCurGetHints);
        values.set("viewVideoCount", 1);
        storeBeforeLaunch(values);
        auto saver = launch();
        EXPECT_EQ(saver->curGetHints(), c.curGetHints);
        EXPECT_EQ(saver->curDate(), c.curDate);
        EXPECT_EQ(saver->viewVideoCount(), 1);
        EXPECT_EQ(*stored().find("curDate"), StoreValue(double(c.curDate)));
    }
    // With one video already counted, the new day's first video grants a credit.
    auto saver = launch();
    const int credits = saver->totalHints();
    saver->getFreeHintsByViewVideo();
    EXPECT_EQ(saver->totalHints(), credits + 1);
}

TEST_F(GameHintsSaverTest, StoreAtTheDaysMaximumAnnouncesItOnCreation) {
    StoreMap values;
    values.set("curDate", double(TODAY));
    values.set("curGetHints", 15);
    storeBeforeLaunch(values);
    // The count of 15 equals max_get_hints, and the event is raised while the saver is being
    // built, so a listener added after launch would miss it.
    auto saver = launch();
    EXPECT_EQ(events_, std::vector<std::string>{AdManager::HINTS_GET_MAX});
    saver->getFreeHintsByViewVideo();
    EXPECT_EQ(saver->viewVideoCount(), 0);
    EXPECT_TRUE(toasts().empty());
}

struct StoredCount {
    const char* key;
    StoreValue value;
    // A pointer to the getter lets one loop check three different counts.
    int (GameHintsSaver::*read)() const;
};

TEST_F(GameHintsSaverTest, NegativeStoredCountsReadAsZero) {
    const StoredCount cases[] = {
        {"totalHints", StoreValue(-4), &GameHintsSaver::totalHints},
        {"curGetHints", StoreValue(-1), &GameHintsSaver::curGetHints},
        {"viewVideoCount", StoreValue(-9.5), &GameHintsSaver::viewVideoCount},
    };
    for (const StoredCount& c : cases) {
        SCOPED_TRACE(c.key);
        StoreMap values;
        values.set(c.key, c.value);
        storeBeforeLaunch(values);
        // unique_ptr has no member-pointer operator, so it is dereferenced first. The temporary
        // saver lives until the whole expression is done.
        EXPECT_EQ(((*launch()).*c.read)(), 0);
    }
    // No credit to spend: nothing opens and the count stays at 0.
    auto saver = launch();
    saver->setTotalHints(-3);
    EXPECT_EQ(saver->totalHints(), 0);
    EXPECT_FALSE(saver->checkHintsUnLock(1));
    // The call is made without the usual check before it. With no credit left it must do nothing,
    // or a level would open unpaid.
    saver->setHintsUnlock(1);
    EXPECT_EQ(saver->totalHints(), 0);
    EXPECT_FALSE(saver->isOpened(1));
}

struct StoredDate {
    const char* name;
    StoreValue value;
};

TEST_F(GameHintsSaverTest, StoredDayThatIsNoDateBecomesTodayAndStartsTheDaysCountAfresh) {
    const StoredDate cases[] = {
        {"no month 13", StoreValue(20261301.0)}, {"no 30 February", StoreValue(20260230.0)},
        {"a fraction", StoreValue(20260101.5)},  {"zero", StoreValue(0.0)},
        {"a text", StoreValue("20260101")},      {"past any date", StoreValue(1e300)},
    };
    for (const StoredDate& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMap values;
        values.set("curDate", c.value);
        // The count is at the day's maximum on purpose. If it survived the unusable date, creation
        // would announce the maximum, as it does for a valid date, and events_ would not be empty.
        values.set("curGetHints", 15);
        storeBeforeLaunch(values);
        events_.clear();
        auto saver = launch();
        EXPECT_EQ(saver->curDate(), TODAY);
        EXPECT_EQ(saver->curGetHints(), 0);
        EXPECT_FALSE(saver->getMaxHints());
        EXPECT_TRUE(events_.empty());
        EXPECT_EQ(*stored().find("curDate"), StoreValue(double(TODAY)));
        EXPECT_EQ(*stored().find("curGetHints"), StoreValue(0));
    }
}

TEST_F(GameHintsSaverTest, CountsAtTheLargestNumberStayThere) {
    StoreMap values;
    // The value is too large for an int and must read as INT_MAX, not as its cut-off low bits. The
    // 64-bit cast comes first because shifting a plain int by 40 is undefined.
    values.set("totalHints", StoreValue(int64_t(1) << 40));
    values.set("viewVideoCount", INT_MAX);
    storeBeforeLaunch(values);
    AdManager::max_view_video = 0;
    auto saver = launch();
    EXPECT_EQ(saver->totalHints(), INT_MAX);
    // Both ways of earning are tried at the limit, where adding 1 to an int would overflow. The
    // video count starts at INT_MAX too, so counting one more video meets the same edge.
    saver->getFreeHintsByRate();
    saver->getFreeHintsByViewVideo();
    EXPECT_EQ(saver->totalHints(), INT_MAX);
    EXPECT_EQ(launch()->totalHints(), INT_MAX);
}

TEST_F(GameHintsSaverTest, OnlySixteenLevelsAreReadAndOthersNeverOpenOrPay) {
    StoreMap values;
    // The list holds 40 paid entries, so levels 17 to 40 are refused because of their number and
    // not because the store lacks them.
    values.set("hintsStatus", StoreList(40, StoreValue(1)));
    // There are credits to spend, so an unchanged 3 shows that a level outside 1 to 16 is never
    // charged.
    values.set("totalHints", 3);
    storeBeforeLaunch(values);
    auto saver = launch();
    for (int level = 1; level <= 16; ++level) EXPECT_TRUE(saver->isOpened(level)) << level;
    for (int level : {0, -1, 17, 40, 666, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(saver->isOpened(level));
        saver->setHintsUnlock(level);
        EXPECT_EQ(saver->totalHints(), 3);
    }
    // Paying per opening charges even for a level that is already open, so the range check is
    // tried under this rule as well.
    AdManager::hints_save = false;
    saver->setHintsUnlock(17);
    EXPECT_EQ(saver->totalHints(), 3);
}

struct ToastWording {
    const char* tag;
    int hintsType;
    const char* credit;
    const char* progress;
};

TEST_F(GameHintsSaverTest, ToastsSpeakTheDevicesLanguage) {
    // Only zh-CN and zh-TW get Chinese wording; zh-HK falls back to English. In the zh-CN rows
    // hints_type picks the closing word of both messages.
    const ToastWording cases[] = {
        {"zh-CN", 1, "恭喜您得到1个攻略", "再观看1次即可得到攻略"},
        {"zh-CN", 0, "恭喜您得到1个提示", "再观看1次即可得到提示"},
        {"zh-TW", 1, "恭喜您得到1個攻略", "再觀看1次即可得到攻略"},
        {"zh-HK", 1, "Great, you get 1 hint", "Please watch 1 more video to get free hints"},
    };
    for (const ToastWording& c : cases) {
        SCOPED_TRACE(c.tag);
        platform_.host().facts.languageTag = c.tag;
        AdManager::hints_type = c.hintsType;
        storeBeforeLaunch({});
        auto saver = launch();
        // Toasts of the row before are still on the stage, since no time passes in this test, and
        // would be listed ahead of the new ones.
        platform_.stage().removeChildren();
        saver->getFreeHintsByViewVideo();
        saver->getFreeHintsByViewVideo();
        EXPECT_EQ(toasts(), (std::vector<std::string>{c.progress, c.credit}));
    }
}

TEST_F(GameHintsSaverTest, ToastStaysThreeSecondsThenSlidesUpAndGoes) {
    auto saver = launch();
    saver->getFreeHintsByViewVideo();
    ASSERT_EQ(platform_.stage().numChildren(), 1);
    // The shared pointer keeps the band alive after the stage drops it, so its position and parent
    // can still be read at the end.
    const auto band = std::dynamic_pointer_cast<platform::Sprite>(platform_.stage().getChildAt(0));
    ASSERT_NE(band, nullptr);
    const auto* text = dynamic_cast<platform::TextField*>(band->getChildAt(0).get());
    EXPECT_EQ(text->format().size, 45);
    EXPECT_EQ(text->format().color, 0xFFFFFFu);
    const platform::Rectangle bounds = band->getBounds(&platform_.stage());
    EXPECT_DOUBLE_EQ(bounds.width, 1280);
    EXPECT_DOUBLE_EQ(bounds.height, 96);
    EXPECT_DOUBLE_EQ(band->y(), 0);
    EXPECT_NEAR(text->y() + text->height() / 2, 48, 0.5);
    EXPECT_NEAR(text->x() + text->width() / 2, 640, 0.5);
    // Taps go through to what lies beneath.
    EXPECT_EQ(platform_.stage().hitTest({640, 48}).get(), &platform_.stage());

    // This stops 50 ms short of the full time, when the band must not have moved yet.
    platform_.advance(GameHintsSaver::TOAST_MS - 50);
    EXPECT_DOUBLE_EQ(band->y(), 0);
    std::vector<double> positions;
    // The loop ends when the band leaves the stage; the limit of 20 frames keeps a band that never
    // leaves from hanging the test.
    for (int frame = 0; frame < 20 && band->parent(); ++frame) {
        const double before = band->y();
        platform_.runFrame();
        // Frames in which the band is still waiting are left out, so the list holds the steps
        // alone. At -90 the last 6 of its 96 pixels still show, hence the fifth step.
        if (band->y() != before) positions.push_back(band->y());
    }
    // Removed on the fifth step, at -112.5, past the band's height.
    EXPECT_EQ(positions, (std::vector<double>{-22.5, -45, -67.5, -90, -112.5}));
    EXPECT_EQ(band->parent(), nullptr);
    EXPECT_EQ(platform_.stage().numChildren(), 0);
}

// The in-game menu's video button with the real store: at the day's maximum
// a ready video does not show it.
TEST_F(GameHintsSaverTest, VideoButtonStaysHiddenOnceTheDaysCreditsAreEarned) {
    // With a maximum of 0 the day's limit counts as reached before any credit is earned, so no
    // videos need to be played first.
    AdManager::max_get_hints = 0;
    auto menu = std::make_shared<Menu>();
    auto inGame = std::make_shared<InGameMenu>(menu, 1);
    platform_.stage().addChild(inGame->view());
    platform_.stage().dispatchEvent(AdManager::GAME_REWARD_READY);
    EXPECT_FALSE(inGame->levelView()->buttonVideo->enabled());
    AdManager::max_get_hints = 15;
    // Raising the limit alone does not update the button; the menu checks it again when the event
    // arrives.
    platform_.stage().dispatchEvent(AdManager::GAME_REWARD_READY);
    EXPECT_TRUE(inGame->levelView()->buttonVideo->enabled());
}

}  // namespace
