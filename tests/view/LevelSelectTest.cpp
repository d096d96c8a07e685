#include "view/LevelSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "FinishScreen.h"
#include "FixtureMain.h"
#include "LevelButtonView.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "OverlayView.h"
#include "escapes/Room.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "platform/Trace.h"
#include "services/AdManager.h"
#include "services/GameHintsButton.h"
#include "platform/events/KeyboardEvent.h"
#include "util/packageFormats/EmptyPackage.h"
#include "view/LevelDebug.h"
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

// The fixture room whose chest holds scarab 7.
class ScarabRoom : public Room {
public:
    ScarabRoom() : Room(std::make_shared<EmptyPackage>(), 1) {
        main = createScene<FixtureMain>();
        assignClickEvent(main->chestClosed, actionDiamondFound(7, main->chestClosed));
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

// The road's views are the real ones, on the menu layer of a started root,
// which keeps them while their documents are shown.
class LevelSelectTest : public DialogTest, public ::testing::Test {
protected:
    void SetUp() override {
        LevelSelect::resetForTests();
        LevelSelect::roomFactory = [this](int level, auto ready, auto failed) {
            levels_.requests.push_back({level, ready, failed});
        };
    }

    void TearDown() override {
        Configuration::debugMenuControls = false;
        LevelSelect::resetForTests();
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

    // How many documents of that name the menu layer holds.
    int onMenu(const std::string& name) const {
        int count = 0;
        const auto& layer = *menu_->viewMenu();
        for (int i = 0; i < static_cast<int>(layer.numChildren()); ++i) count += layer.getChildAt(i)->name() == name;
        return count;
    }

    // The resume dialog on top of the menu layer, or nullptr.
    LoadSaveScreen* resumeDialog() const {
        const auto& layer = *menu_->viewMenu();
        if (layer.numChildren() == 0) return nullptr;
        return dynamic_cast<LoadSaveScreen*>(layer.getChildAt(static_cast<int>(layer.numChildren()) - 1).get());
    }

    // The in-game menu's overlay when it is the room's last child, or nullptr.
    static OverlayView* overlayOf(const Room& room) {
        if (room.numChildren() == 0) return nullptr;
        return dynamic_cast<OverlayView*>(room.getChildAt(static_cast<int>(room.numChildren()) - 1).get());
    }

    // The count the scarab counter shows: the index of its one shown number image.
    static int counterShows(const OverlayView& overlay) {
        int shown = -1;
        const auto& numbers = overlay.buttonDiamonds_numberCollection;
        for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
            if (!numbers[i]->enabled()) continue;
            if (shown >= 0) return -2;
            shown = i;
        }
        return shown;
    }

    static std::vector<int> shownLevels(const LevelSelect& levelSelect) {
        std::vector<int> result;
        for (const auto& button : levelSelect.levelButtons()) result.push_back(button->level());
        return result;
    }

    FakeLevels levels_;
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

    EXPECT_TRUE(LevelSelect::loading());

    auto room = levels_.build(0);
    EXPECT_FALSE(LevelSelect::loading());
    EXPECT_EQ(LevelSelect::currentRoom(), room);
    EXPECT_EQ(menu_->viewMenu()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
    const OverlayView* overlay = overlayOf(*room);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->buttonHelp->level(), 1);
    EXPECT_EQ(menu_->viewOverlay()->getChildAt(0), blackScreen);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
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
    LoadSaveScreen* dialog = resumeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(levelSelect->view()->parent());
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);

    const auto stored = stream({HEADER, CHEST_TAP, CHEST_TAP});
    Save::storeRoomReplay(1, stored);
    press(dialog->loadButton);
    EXPECT_EQ(onMenu("LoadSaveScreen"), 0);
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(room->replay().bytes(), stored);
    EXPECT_EQ(Save::getRoomReplayData(1), stored);
}

TEST_F(LevelSelectTest, ResetErasesTheReplayAndStartsAfresh) {
    Save::storeRoomReplay(1, stream({HEADER, CHEST_TAP}));
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    LoadSaveScreen* dialog = resumeDialog();
    ASSERT_NE(dialog, nullptr);
    press(dialog->resetButton);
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
    const OverlayView* overlay = overlayOf(*room);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(counterShows(*overlay), 0);
    DiamondFoundEvent withoutPlace(4);
    room->dispatchEvent(withoutPlace);
    EXPECT_TRUE(Save::wasDiamondFound(4));
    EXPECT_EQ(counterShows(*overlay), 1);
    DiamondFoundEvent withPlace(5, platform::Point{30, 40});
    room->dispatchEvent(withPlace);
    EXPECT_TRUE(Save::wasDiamondFound(5));
    EXPECT_EQ(counterShows(*overlay), 2);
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
    EXPECT_EQ(onMenu("FinishScreen"), 0);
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
    EXPECT_EQ(topName(), "FinishScreen");
    EXPECT_EQ(onMenu("FinishScreen"), 1);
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
        startAndBuild(levelSelect, c.level);
        EXPECT_EQ(onMenu("RateScreen"), c.ratings) << "level " << c.level << (c.rated ? " rated" : "");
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
        EXPECT_FALSE(LevelSelect::loading());
        EXPECT_EQ(LevelSelect::currentRoom(), last);
        EXPECT_TRUE(first->wasDisposed());
        EXPECT_FALSE(first->hasEventListener(Room::ROOM_CHANGED));
        EXPECT_FALSE(first->hasEventListener(Room::ROOM_FINISHED));
        EXPECT_FALSE(first->hasEventListener(DiamondFoundEvent::FOUND));
        ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
        EXPECT_EQ(menu_->viewGame()->getChildAt(0), last);
        EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
        ASSERT_NE(overlayOf(*last), nullptr);
        EXPECT_EQ(overlayOf(*last)->buttonHelp->level(), 2);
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
    EXPECT_EQ(onMenu("FinishScreen"), 1);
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
    EXPECT_FALSE(LevelSelect::loading());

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
    EXPECT_EQ(topName(), "DiamondDoorScreen");
    press(levelSelect->screen()->backButton);
    EXPECT_EQ(levelSelect->view()->parent(), nullptr);
}

TEST_F(LevelSelectTest, DebugOverlayLiesOverTheBlackScreenOnlyWithTheDebugSetting) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug controls on" : "debug controls off");
        Configuration::debugMenuControls = debug;
        startAndBuild(openLevelSelect(), 1);
        const auto& overlay = *menu_->viewOverlay();
        ASSERT_EQ(overlay.numChildren(), debug ? 2u : 1u);
        EXPECT_EQ(dynamic_cast<LevelDebug*>(overlay.getChildAt(static_cast<int>(overlay.numChildren()) - 1).get()) !=
                      nullptr,
                  debug);
        platform_.advance(FADE_MS + 20);
        EXPECT_EQ(overlay.numChildren(), debug ? 1u : 0u);
    }
}

TEST_F(LevelSelectTest, ScarabFoundInAnEarlierVisitIsMarkedBeforeTheReplaySoItsPickUpIsNotFoundAgain) {
    Save::addDiamondDiscovery(7);
    const auto stored = stream({HEADER, CHEST_TAP});
    Save::storeRoomReplay(2, stored);
    LevelSelect::showRoom(openLevelSelect(), 2, ByteArray(stored));
    platform_.advance(FADE_MS + 20);
    auto room = std::make_shared<ScarabRoom>();
    int found = 0;
    room->addEventListener(DiamondFoundEvent::FOUND, [&found](platform::Event&) { ++found; });
    levels_.requests.at(0).ready(room);
    EXPECT_EQ(room->replay().bytes(), stored);
    EXPECT_TRUE(room->wasDiamondFound(7));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Save::diamondsCollected(), 1);
}

TEST_F(LevelSelectTest, BackKeyDuringTheFadeShowsTheCoverAndTheReadyRoomReplacesItAtOnce) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    platform_.advance(FADE_MS / 2);
    EXPECT_TRUE(platform_.stage().injectKeyDown(platform::KeyboardEvent::BACK));
    EXPECT_EQ(topName(), "CoverScreen");
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);

    platform_.advance(FADE_MS);
    ASSERT_EQ(requestedLevels(), std::vector<int>{1});
    auto room = levels_.build(0);
    EXPECT_EQ(menu_->viewMenu()->numChildren(), 0u);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
}

TEST_F(LevelSelectTest, ExitToTheNextLevelNeitherPlaysNorErasesItsStoredReplayUntilItsFirstInput) {
    const auto storedForTwo = stream({HEADER, CHEST_TAP, CHEST_TAP});
    Save::storeRoomReplay(2, storedForTwo);
    auto one = startAndBuild(openLevelSelect(), 1);
    press(one->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(resumeDialog(), nullptr);
    auto two = levels_.build(1);
    EXPECT_EQ(two->replay().bytes(), HEADER);
    EXPECT_EQ(Save::getRoomReplayData(2), storedForTwo);
    press(two->main->chestClosed);
    EXPECT_EQ(Save::getRoomReplayData(2), stream({HEADER, CHEST_TAP}));
}

TEST_F(LevelSelectTest, FinishAfterTheSecretLevelAlwaysLeadsToTheCover) {
    auto room = startAndBuild(openLevelSelect(), 666);
    press(room->main->door);
    const auto& layer = *menu_->viewMenu();
    ASSERT_GT(layer.numChildren(), 0u);
    const auto* finish = dynamic_cast<FinishScreen*>(layer.getChildAt(static_cast<int>(layer.numChildren()) - 1).get());
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->proceedButton->enabled());
    EXPECT_FALSE(finish->secretRoomButton->enabled());
}

TEST_F(LevelSelectTest, DebugControlsDeleteTheRecordMidLevelAndSkipToTheNextLevelOrTheFinish) {
    Configuration::debugMenuControls = true;
    for (int level = 1; level <= 4; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(5);
    auto levelSelect = openLevelSelect();
    auto debugOf = [this] {
        const auto& overlay = *menu_->viewOverlay();
        return std::dynamic_pointer_cast<LevelDebug>(overlay.getChildAt(static_cast<int>(overlay.numChildren()) - 1));
    };
    auto five = startAndBuild(levelSelect, 5);
    press(debugOf()->deleteSaveButton());
    EXPECT_FALSE(Save::isLevelFinished(4));
    EXPECT_EQ(LevelSelect::currentRoom(), five);
    press(debugOf()->skipButton());
    EXPECT_TRUE(Save::isLevelFinished(5));
    EXPECT_TRUE(Save::isLevelAvailable(6));
    for (int level = 1; level <= 4; ++level) EXPECT_FALSE(Save::isLevelFinished(level)) << level;
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(requestedLevels(), (std::vector<int>{5, 6}));

    startAndBuild(levelSelect, 15);
    press(debugOf()->skipButton());
    EXPECT_EQ(topName(), "FinishScreen");
}

}  // namespace
