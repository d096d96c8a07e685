#include "view/LevelSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FixtureMain.h"
#include "LevelButtonView.h"
#include "LevelSelectScreen.h"
#include "core/Configuration.h"
#include "escapes/Room.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "menu/Menu.h"
#include "platform/Trace.h"
#include "platform/events/TouchEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "util/packageFormats/EmptyPackage.h"
#include "view/level/LevelButton.h"

namespace {

constexpr double FADE_MS = 250;

// A room of the fixture scene: the door is the exit, the chest any tap.
class ExitRoom : public Room {
public:
    ExitRoom(int seed) : Room(std::make_shared<EmptyPackage>(), seed) {
        main = createScene<FixtureMain>();
        assignClickEvent(main->door, [this] { finishRoom(); });
        assignClickEvent(main->chestClosed, [] {});
        startRoom(main);
    }
    std::shared_ptr<FixtureMain> main;
};

// The taps of the fixture room in the replay stream, after its header.
const std::vector<uint8_t> HEADER{1, 2};
const std::vector<uint8_t> CHEST_TAP{2, 3};
const std::vector<uint8_t> DOOR_TAP{2, 1};

std::vector<uint8_t> stream(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

void press(const platform::SpritePtr& sprite) {
    platform::TouchEvent down(platform::TouchEvent::TOUCH_DOWN, {0, 0});
    sprite->dispatchEvent(down);
}

// Level creation that builds when the test says so.
struct FakeLevels {
    struct Request {
        int level;
        std::function<void(std::shared_ptr<Room>)> ready;
        std::function<void()> failed;
    };
    std::vector<Request> requests;

    std::shared_ptr<ExitRoom> build(size_t index) {
        auto room = std::make_shared<ExitRoom>(requests.at(index).level);
        requests[index].ready(room);
        return room;
    }
};

// What the road opened through its stand-ins.
struct OpenedViews {
    std::vector<int> inGameMenus;
    std::vector<std::shared_ptr<platform::Sprite>> inGameMenuViews;
    int syncs = 0;
    std::vector<std::pair<double, double>> animations;
    int ratings = 0;
    int finishes = 0;
    int secretRooms = 0;
    std::function<void()> onLoad;
    std::function<void()> onReset;
    int resumeDialogs = 0;
};

class LevelSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save::resetForTests();
        LevelSelect::resetForTests();
        Configuration::screenWidth = 1280;
        Configuration::screenHeight = 720;
        menu_ = std::make_shared<Menu>();
        LevelSelect::roomFactory = [this](int level, auto ready, auto failed) {
            levels_.requests.push_back({level, ready, failed});
        };
        auto& road = LevelSelect::roadViews;
        road.inGameMenu = [this](const std::shared_ptr<Menu>&, int level) {
            opened_.inGameMenus.push_back(level);
            auto view = std::make_shared<platform::Sprite>();
            opened_.inGameMenuViews.push_back(view);
            return LevelSelect::InGameMenuParts{view, [this] { ++opened_.syncs; },
                                                [this](double x, double y) { opened_.animations.push_back({x, y}); }};
        };
        road.rating = [this](ViewManager&) { ++opened_.ratings; };
        road.finish = [this](ViewManager&) { ++opened_.finishes; };
        road.secretRoomInGame = [this](ViewManager&) { ++opened_.secretRooms; };
        road.resumeDialog = [this](ViewManager&, std::function<void()> onLoad, std::function<void()> onReset) {
            ++opened_.resumeDialogs;
            opened_.onLoad = std::move(onLoad);
            opened_.onReset = std::move(onReset);
        };
    }

    void TearDown() override {
        LevelSelect::resetForTests();
        LevelSelect::roadViews = {};
        platform::setTraceSink({});
    }

    std::shared_ptr<LevelSelect> openLevelSelect(int page = -1) {
        auto levelSelect = std::make_shared<LevelSelect>(menu_, page);
        menu_->viewMenu()->addChild(levelSelect->view());
        return levelSelect;
    }

    // Starts the level through showRoom and builds it once asked.
    std::shared_ptr<ExitRoom> startAndBuild(const std::shared_ptr<ViewManager>& viewManager, int level,
                                            std::optional<ByteArray> save = std::nullopt) {
        LevelSelect::showRoom(viewManager, level, std::move(save));
        platform_.advance(FADE_MS + 20);
        return levels_.build(levels_.requests.size() - 1);
    }

    std::vector<int> requestedLevels() const {
        std::vector<int> levels;
        for (const auto& request : levels_.requests) levels.push_back(request.level);
        return levels;
    }

    static std::vector<std::string> states(const LevelSelect& levelSelect) {
        std::vector<std::string> result;
        for (const auto& button : levelSelect.levelButtons()) result.push_back(button->state());
        return result;
    }

    static std::vector<int> shownLevels(const LevelSelect& levelSelect) {
        std::vector<int> result;
        for (const auto& button : levelSelect.levelButtons()) result.push_back(button->level());
        return result;
    }

    platform::headless::HeadlessPlatform platform_;
    std::shared_ptr<Menu> menu_;
    FakeLevels levels_;
    OpenedViews opened_;
};

TEST_F(LevelSelectTest, FreshStartFadesToBlackThenShowsTheRoomAloneWithItsInGameMenu) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    ASSERT_EQ(menu_->viewOverlay()->numChildren(), 1u);
    const auto blackScreen = menu_->viewOverlay()->getChildAt(0);
    EXPECT_DOUBLE_EQ(blackScreen->alpha(), 0);
    platform_.advance(FADE_MS / 2);
    EXPECT_TRUE(levels_.requests.empty());
    platform_.advance(FADE_MS);
    EXPECT_DOUBLE_EQ(blackScreen->alpha(), 1);
    ASSERT_EQ(requestedLevels(), std::vector<int>{1});

    auto room = levels_.build(0);
    EXPECT_EQ(LevelSelect::currentRoom(), room);
    EXPECT_EQ(menu_->viewMenu()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
    EXPECT_EQ(opened_.inGameMenus, std::vector<int>{1});
    EXPECT_EQ(room->getChildAt(room->numChildren() - 1), opened_.inGameMenuViews[0]);
    EXPECT_EQ(menu_->viewOverlay()->getChildAt(0), blackScreen);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    EXPECT_EQ(opened_.resumeDialogs, 0);
}

TEST_F(LevelSelectTest, DisabledButtonStartsNothing) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[1]->view());
    platform_.advance(FADE_MS * 2);
    EXPECT_TRUE(levels_.requests.empty());
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
}

TEST_F(LevelSelectTest, StoredReplayAsksFirstAndLoadPlaysTheStreamStoredThen) {
    Save::storeRoomReplay(1, stream({HEADER}));
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    ASSERT_EQ(opened_.resumeDialogs, 1);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);

    const auto stored = stream({HEADER, CHEST_TAP, CHEST_TAP});
    Save::storeRoomReplay(1, stored);
    opened_.onLoad();
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(room->replay().bytes(), stored);
    EXPECT_EQ(Save::getRoomReplayData(1), stored);
}

TEST_F(LevelSelectTest, ResetErasesTheReplayAndStartsAfresh) {
    Save::storeRoomReplay(1, stream({HEADER, CHEST_TAP}));
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    ASSERT_EQ(opened_.resumeDialogs, 1);
    opened_.onReset();
    EXPECT_FALSE(Save::getRoomReplayData(1));
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(room->replay().bytes(), HEADER);
}

TEST_F(LevelSelectTest, EveryInputStoresTheWholeStream) {
    auto room = startAndBuild(openLevelSelect(), 1);
    press(room->main->chestClosed);
    press(room->main->chestClosed);
    EXPECT_EQ(Save::getRoomReplayData(1), stream({HEADER, CHEST_TAP, CHEST_TAP}));
}

TEST_F(LevelSelectTest, FoundDiamondIsRecordedAndTheCounterFollows) {
    auto room = startAndBuild(openLevelSelect(), 2);
    DiamondFoundEvent withoutPlace(4);
    room->dispatchEvent(withoutPlace);
    DiamondFoundEvent withPlace(5, platform::Point{30, 40});
    room->dispatchEvent(withPlace);
    EXPECT_TRUE(Save::wasDiamondFound(4));
    EXPECT_TRUE(Save::wasDiamondFound(5));
    EXPECT_EQ(opened_.syncs, 2);
    EXPECT_EQ(opened_.animations, (std::vector<std::pair<double, double>>{{30, 40}}));
}

TEST_F(LevelSelectTest, FinishingLevelFourteenStartsFifteenAndDisposesFourteenOnceFifteenIsReady) {
    auto levelSelect = openLevelSelect();
    Save::storeRoomReplay(14, stream({HEADER}));
    auto fourteen = startAndBuild(levelSelect, 14);
    press(fourteen->main->door);
    EXPECT_TRUE(Save::isLevelFinished(14));
    EXPECT_TRUE(Save::isLevelAvailable(15));
    EXPECT_FALSE(Save::getRoomReplayData(14));
    platform_.advance(FADE_MS + 20);
    ASSERT_EQ(requestedLevels(), (std::vector<int>{14, 15}));
    EXPECT_FALSE(fourteen->wasDisposed());
    EXPECT_EQ(LevelSelect::currentRoom(), fourteen);

    auto fifteen = levels_.build(1);
    EXPECT_TRUE(fourteen->wasDisposed());
    EXPECT_EQ(LevelSelect::currentRoom(), fifteen);
    EXPECT_EQ(opened_.finishes, 0);
}

TEST_F(LevelSelectTest, FinishedLevelPlayedAgainGoesStraightOn) {
    Save::makeLevelAvailable(2);
    Save::makeLevelFinished(1);
    auto one = startAndBuild(openLevelSelect(), 1);
    press(one->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(requestedLevels(), (std::vector<int>{1, 2}));
}

class LevelSelectLastLevelTest : public LevelSelectTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSelectLastLevelTest, FinishViewOverTheFinishedRoom) {
    auto room = startAndBuild(openLevelSelect(), GetParam());
    press(room->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(opened_.finishes, 1);
    EXPECT_EQ(levels_.requests.size(), 1u);
    EXPECT_EQ(LevelSelect::currentRoom(), room);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
    EXPECT_FALSE(Save::getRoomReplayData(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(FifteenAndSecret, LevelSelectLastLevelTest, ::testing::Values(15, 666));

TEST_F(LevelSelectTest, RatingAtLevelThreeAlwaysAndAtSevenElevenFifteenOnlyUntilRated) {
    auto levelSelect = openLevelSelect();
    struct Case {
        int level;
        bool rated;
        int ratings;
    };
    const std::vector<Case> cases{{1, false, 0}, {3, false, 1}, {7, false, 1}, {11, false, 1}, {15, false, 1},
                                  {8, false, 0}, {3, true, 1},  {7, true, 0},  {11, true, 0},  {15, true, 0}};
    for (const Case& c : cases) {
        if (c.rated) AdManager::rateApp();
        const int before = opened_.ratings;
        startAndBuild(levelSelect, c.level);
        EXPECT_EQ(opened_.ratings - before, c.ratings) << "level " << c.level << (c.rated ? " rated" : "");
    }
    EXPECT_TRUE(Save::ratingShown());
}

TEST_F(LevelSelectTest, SecretLevelMarksTheSecretRoomBeforeItLoads) {
    LevelSelect::showRoom(openLevelSelect(), 666);
    EXPECT_TRUE(Save::getSecretRoomOpened());
    EXPECT_TRUE(levels_.requests.empty());
}

TEST_F(LevelSelectTest, StartingALevelWhileAnotherLoadsShowsOnlyTheLastOne) {
    for (const bool lastArrivesFirst : {false, true}) {
        SCOPED_TRACE(lastArrivesFirst ? "last arrives first" : "first arrives first");
        levels_.requests.clear();
        auto levelSelect = openLevelSelect();
        LevelSelect::showRoom(levelSelect, 1);
        platform_.advance(FADE_MS + 20);
        menu_->removeAllViews();  // what the Back key does
        LevelSelect::showRoom(levelSelect, 2);
        platform_.advance(FADE_MS + 20);
        ASSERT_EQ(requestedLevels(), (std::vector<int>{1, 2}));

        std::shared_ptr<ExitRoom> first, last;
        if (lastArrivesFirst) {
            last = levels_.build(1);
            first = levels_.build(0);
        } else {
            first = levels_.build(0);
            last = levels_.build(1);
        }
        platform_.advance(FADE_MS + 20);
        EXPECT_EQ(LevelSelect::currentRoom(), last);
        EXPECT_TRUE(first->wasDisposed());
        EXPECT_FALSE(first->hasEventListener(Room::ROOM_CHANGED));
        EXPECT_FALSE(first->hasEventListener(Room::ROOM_FINISHED));
        EXPECT_FALSE(first->hasEventListener(DiamondFoundEvent::FOUND));
        ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
        EXPECT_EQ(menu_->viewGame()->getChildAt(0), last);
        EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
        EXPECT_EQ(opened_.inGameMenus.back(), 2);
    }
}

TEST_F(LevelSelectTest, BackDuringTheLoadShowsTheLevelAtOnceWhenReady) {
    auto levelSelect = openLevelSelect();
    LevelSelect::showRoom(levelSelect, 1);
    menu_->removeAllViews();
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(LevelSelect::currentRoom(), room);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
}

TEST_F(LevelSelectTest, ReplayEndingWithTheExitFinishesTheLevelOnce) {
    Save::makeLevelAvailable(4);
    const auto stored = stream({HEADER, CHEST_TAP, DOOR_TAP});
    Save::storeRoomReplay(4, stored);
    auto levelSelect = openLevelSelect();
    auto four = startAndBuild(levelSelect, 4, ByteArray(stored));
    EXPECT_EQ(four->replay().bytes(), stored);
    EXPECT_TRUE(Save::isLevelFinished(4));
    EXPECT_FALSE(Save::getRoomReplayData(4));
    EXPECT_EQ(LevelSelect::currentRoom(), four);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(requestedLevels(), (std::vector<int>{4, 5}));
    levels_.build(1);
    EXPECT_TRUE(four->wasDisposed());
}

TEST_F(LevelSelectTest, SecondFinishOfOneRoomChangesNothing) {
    auto room = startAndBuild(openLevelSelect(), 15);
    room->dispatchEvent(Room::ROOM_FINISHED);
    room->dispatchEvent(Room::ROOM_FINISHED);
    EXPECT_EQ(opened_.finishes, 1);
}

TEST_F(LevelSelectTest, BundleThatFailsReturnsToTheLevelSelectOnItsPageAndTracesWhy) {
    std::vector<std::string> traces;
    platform::setTraceSink([&traces](const std::string& line) { traces.push_back(line); });
    Save::makeLevelAvailable(5);
    auto levelSelect = openLevelSelect();
    auto previous = startAndBuild(levelSelect, 1);
    LevelSelect::showRoom(levelSelect, 5);
    platform_.advance(FADE_MS + 20);
    levels_.requests.back().failed();

    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewMenu()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewMenu()->getChildAt(0)->name(), "LevelSelectScreen");
    EXPECT_EQ(menu_->viewGame()->numChildren(), 0u);
    EXPECT_EQ(LevelSelect::currentRoom(), previous);
    EXPECT_FALSE(previous->wasDisposed());
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Level 5 could not be loaded; back to the level select"),
              traces.end());
}

TEST_F(LevelSelectTest, ButtonStatesAndBadgesFollowTheSaveRecord) {
    Save::makeLevelFinished(1);
    Save::makeLevelAvailable(2);
    auto levelSelect = openLevelSelect();
    EXPECT_EQ(states(*levelSelect), (std::vector<std::string>{LevelButton::STATE_FINISHED, LevelButton::STATE_AVAILABLE,
                                                              LevelButton::STATE_DISABLED}));
    const auto& buttons = levelSelect->levelButtons();
    EXPECT_TRUE(buttons[0]->levelButtonView()->finished->enabled());
    EXPECT_FALSE(buttons[1]->levelButtonView()->finished->enabled());
    EXPECT_FALSE(buttons[1]->levelButtonView()->lock->enabled());
    EXPECT_TRUE(buttons[2]->levelButtonView()->lock->enabled());
    EXPECT_EQ(buttons[2]->levelButtonView()->filters().size(), 1u);
}

TEST_F(LevelSelectTest, OpensOnThePageOfTheLevelsFinishedInARow) {
    struct Case {
        int finishedInARow;
        int page;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {2, 1}, {3, 2}, {14, 5}, {15, 5}}) {
        Save::resetForTests();
        for (int level = 1; level <= c.finishedInARow; ++level) Save::makeLevelFinished(level);
        auto levelSelect = openLevelSelect();
        EXPECT_EQ(levelSelect->page(), c.page) << c.finishedInARow << " finished";
    }
    EXPECT_EQ(openLevelSelect(3)->page(), 3);
}

TEST_F(LevelSelectTest, ButtonsStandOnTheirMarkersAboveTheScreen) {
    auto levelSelect = openLevelSelect();
    const auto& screen = *levelSelect->screen();
    for (size_t i = 0; i < 3; ++i) {
        const auto& view = levelSelect->levelButtons()[i]->view();
        EXPECT_EQ(view->x(), screen.levelButtonPositionCollection[i]->x());
        EXPECT_EQ(view->y(), screen.levelButtonPositionCollection[i]->y());
        EXPECT_EQ(screen.getChildIndex(view.get()), static_cast<int>(screen.numChildren()) - 3 + static_cast<int>(i));
    }
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelSelectTest, ArrowsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        int page;
        bool left;
        bool right;
        std::vector<int> levels;
    };
    for (const Case& c : std::vector<Case>{{1, false, true, {1, 2, 3}}, {3, true, true, {7, 8, 9}},
                                           {5, true, false, {13, 14, 15}}}) {
        auto levelSelect = openLevelSelect(c.page);
        EXPECT_EQ(levelSelect->screen()->leftButton->enabled(), c.left) << "page " << c.page;
        EXPECT_EQ(levelSelect->screen()->rightButton->enabled(), c.right) << "page " << c.page;
        EXPECT_EQ(shownLevels(*levelSelect), c.levels);
    }
}

TEST_F(LevelSelectTest, TurningThePageSlidesTheButtonsOutAndBackWithTheirNewState) {
    for (int level = 1; level <= 3; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(4);
    auto levelSelect = openLevelSelect(1);
    const auto& screen = *levelSelect->screen();
    const auto& first = levelSelect->levelButtons()[0];
    const double home = screen.levelButtonPositionCollection[0]->x();
    press(screen.rightButton);
    EXPECT_EQ(levelSelect->page(), 2);
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(first->state(), LevelButton::STATE_FINISHED);
    EXPECT_FALSE(screen.leftButton->mouseEnabled());
    EXPECT_FALSE(screen.rightButton->mouseEnabled());
    EXPECT_FALSE(screen.leftButton->enabled());
    platform_.advance(100);
    EXPECT_LT(first->view()->x(), home - 100);

    platform_.advance(220);
    EXPECT_EQ(first->state(), LevelButton::STATE_AVAILABLE);
    EXPECT_TRUE(screen.leftButton->enabled());
    EXPECT_TRUE(screen.rightButton->mouseEnabled());
    platform_.advance(700);
    EXPECT_DOUBLE_EQ(first->view()->x(), home);

    press(screen.leftButton);
    platform_.advance(1000);
    EXPECT_EQ(levelSelect->page(), 1);
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(screen.leftButton->enabled());
    EXPECT_DOUBLE_EQ(first->view()->x(), home);
}

TEST_F(LevelSelectTest, BackTakesTheLevelSelectOffAndSecretRoomOpensTheDoor) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->screen()->secretRoomButton);
    EXPECT_EQ(opened_.secretRooms, 1);
    press(levelSelect->screen()->backButton);
    EXPECT_EQ(levelSelect->view()->parent(), nullptr);
}

}  // namespace
