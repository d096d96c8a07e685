/*
 * Checks how a menu's road takes the player from one level to the next, with a clock moved by hand
 * and a room factory that only queues its requests. A start begins a fade, the end of the fade
 * makes the request, and the test then answers it with a built room, a ready call or a failure.
 * Advancing past the fade must therefore come before any answer, as there is no request until
 * then. Results are read from the menu's layers, from the road's current room and from Save, the
 * static record that the road and the tests share.
 */
#include "menu/LevelRoad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/layouts/FinishScreen.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "menu/Menu.h"
#include "menu/RoadTestSupport.h"
#include "platform/LocalStore.h"
#include "platform/Trace.h"
#include "platform/events/KeyboardEvent.h"
#include "services/AdManager.h"
#include "services/GameHintsButton.h"
#include "save/Save.h"
#include "util/Publisher.h"
#include "view/LevelDebug.h"

namespace {

using road_test::CHEST_TAP;
using road_test::DOOR_TAP;
using road_test::ExitRoom;
using road_test::FADE_MS;
using road_test::HEADER;
using road_test::ScarabRoom;
using road_test::stream;

using LevelRoadTest = road_test::RoadTest;

// Tells a rewritten file from an untouched one: a new file renamed over the path brings its own
// inode number, even when the bytes are equal. A path that cannot be examined gives 0.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(LevelRoadTest, EveryRootHasARoadOfItsOwnWithItsOwnFactory) {
    auto room = startAndBuild(1);
    std::vector<int> asked;
    // This factory notes the level and drops both callbacks, so the second road goes on loading
    // while the first, whose room is already built, does not.
    auto other = std::make_shared<Menu>([&asked](int level, auto, auto) { asked.push_back(level); });
    EXPECT_EQ(other->road().currentRoom(), nullptr);
    EXPECT_FALSE(other->road().loading());
    other->road().showRoom(2);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_TRUE(other->road().loading());
    EXPECT_FALSE(road().loading());
    EXPECT_EQ(road().currentRoom(), room);
    EXPECT_EQ(requestedLevels(), std::vector<int>{1});
}

TEST_F(LevelRoadTest, TheLevelIsReadAheadAsTheFadeStartsAndBuiltOnlyWhenItEnds) {
    std::vector<std::string> calls;
    // The local road hides the fixture's road() and has a reader as its third argument. That
    // reader returns an empty pointer, and the build must follow all the same.
    auto road = std::make_shared<LevelRoad>(
        *menu_, [&calls](int level, auto, auto) { calls.push_back("build " + std::to_string(level)); },
        [&calls](int level) {
            calls.push_back("read " + std::to_string(level));
            return std::shared_ptr<const void>();
        });
    road->showRoom(4);
    EXPECT_EQ(calls, std::vector<std::string>{"read 4"});
    platform_.advance(FADE_MS / 2);
    EXPECT_EQ(calls, std::vector<std::string>{"read 4"});
    // One and a half fades have passed by now, so the build has had its moment; at half a fade
    // only the read had happened.
    platform_.advance(FADE_MS);
    EXPECT_EQ(calls, (std::vector<std::string>{"read 4", "build 4"}));
}

TEST_F(LevelRoadTest, FreshStartFadesToBlackThenShowsTheRoomAloneWithItsInGameMenu) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    ASSERT_EQ(menu_->viewOverlay()->numChildren(), 1u);
    // Kept so that a later check can tell that the very same screen still covers the room just
    // after it is built.
    const auto blackScreen = menu_->viewOverlay()->getChildAt(0);
    EXPECT_DOUBLE_EQ(blackScreen->alpha(), 0);
    platform_.advance(FADE_MS / 2);
    // Half way through the fade the factory has not been asked for anything yet.
    EXPECT_TRUE(levels_.requests.empty());
    platform_.advance(FADE_MS);
    EXPECT_DOUBLE_EQ(blackScreen->alpha(), 1);
    ASSERT_EQ(requestedLevels(), std::vector<int>{1});

    EXPECT_TRUE(road().loading());

    auto room = levels_.build(0);
    EXPECT_FALSE(road().loading());
    EXPECT_EQ(road().currentRoom(), room);
    EXPECT_EQ(menu_->viewMenu()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
    const OverlayView* overlay = overlayOf(*room);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->buttonHelp->level(), 1);
    EXPECT_EQ(menu_->viewOverlay()->getChildAt(0), blackScreen);
    // A second fade uncovers the room, and the 20 ms on top carry the clock past its end, after
    // which the black screen has left the layer.
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
}

TEST_F(LevelRoadTest, EveryInputStoresTheWholeStream) {
    auto room = startAndBuild(1);
    press(room->main->chestClosed);
    press(room->main->chestClosed);
    // The stored value is the header with both taps, not just the latest one, so each store has to
    // hold the stream from its start.
    EXPECT_EQ(Save::getRoomReplayData(1), stream({HEADER, CHEST_TAP, CHEST_TAP}));
}

TEST_F(LevelRoadTest, ResumeWritesNothingUntilTheFirstLiveInput) {
    // The store file stays the one written before the resume (a rewrite
    // would be a new file renamed over it), so a kill during the playback
    // finds the stored stream whole.
    const auto stored = stream({HEADER, CHEST_TAP, CHEST_TAP});
    Save::storeRoomReplay(1, stored);
    const std::string file = platform::LocalStore::directory() + "/" + Save::roomStoreName(1) + ".store";
    const auto written = inodeOf(file);
    // Without this check a missing file would give 0 both times, and the comparison after the
    // resume would pass without proving anything.
    ASSERT_NE(written, 0u);
    auto room = startAndBuild(1, ByteArray(stored));
    EXPECT_EQ(room->replay().bytes(), stored);
    // The room already holds both replayed taps here, yet the file is the same one; only the live
    // press below replaces it.
    EXPECT_EQ(inodeOf(file), written);
    press(room->main->chestClosed);
    EXPECT_EQ(Save::getRoomReplayData(1), stream({HEADER, CHEST_TAP, CHEST_TAP, CHEST_TAP}));
    EXPECT_NE(inodeOf(file), written);
}

TEST_F(LevelRoadTest, FoundDiamondIsRecordedAndTheCounterFollows) {
    auto room = startAndBuild(2);
    const OverlayView* overlay = overlayOf(*room);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(counterShows(*overlay), 0);
    // The event can come with or without a place on the screen. Both forms must record the diamond
    // and move the counter, the first to 1 and the second to 2.
    DiamondFoundEvent withoutPlace(4);
    room->dispatchEvent(withoutPlace);
    EXPECT_TRUE(Save::wasDiamondFound(4));
    EXPECT_EQ(counterShows(*overlay), 1);
    DiamondFoundEvent withPlace(5, platform::Point{30, 40});
    room->dispatchEvent(withPlace);
    EXPECT_TRUE(Save::wasDiamondFound(5));
    EXPECT_EQ(counterShows(*overlay), 2);
}

TEST_F(LevelRoadTest, ScarabRecordedWhileTheLevelFadesInIsCountedWhenItShows) {
    road().showRoom(2);
    platform_.advance(FADE_MS / 2);
    // The room does not exist yet and sends no event for this diamond, so the counter can show 1
    // only if it takes its start from the record as it stands when the level appears.
    Save::addDiamondDiscovery(4);
    platform_.advance(FADE_MS);
    auto room = levels_.build(0);
    const OverlayView* overlay = overlayOf(*room);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(counterShows(*overlay), 1);
}

TEST_F(LevelRoadTest, FinishingLevelFourteenStartsFifteenAndDisposesFourteenOnceFifteenIsReady) {
    openLevelSelect();
    // A replay is stored beforehand so that its absence after the exit shows it was erased.
    Save::storeRoomReplay(14, stream({HEADER}));
    auto fourteen = startAndBuild(14);
    press(fourteen->main->door);
    EXPECT_TRUE(Save::isLevelFinished(14));
    EXPECT_TRUE(Save::isLevelAvailable(15));
    EXPECT_FALSE(Save::getRoomReplayData(14));
    platform_.advance(FADE_MS + 20);
    ASSERT_EQ(requestedLevels(), (std::vector<int>{14, 15}));
    // The request for level 15 is out but not answered. Until it is, level 14 must stay whole and
    // current, since it is still the room on show.
    EXPECT_FALSE(fourteen->wasDisposed());
    EXPECT_EQ(road().currentRoom(), fourteen);

    auto fifteen = levels_.build(1);
    EXPECT_TRUE(fourteen->wasDisposed());
    EXPECT_EQ(road().currentRoom(), fifteen);
    EXPECT_EQ(onMenu("FinishScreen"), 0);
}

// With level 1 already finished in the record, its exit must still start level 2 like a first
// finish does.
TEST_F(LevelRoadTest, FinishedLevelPlayedAgainGoesStraightOn) {
    Save::makeLevelAvailable(2);
    Save::makeLevelFinished(1);
    auto one = startAndBuild(1);
    press(one->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(requestedLevels(), (std::vector<int>{1, 2}));
}

// The shared fixture takes no parameter, so this type adds the level number that GetParam()
// returns.
class LevelRoadLastLevelTest : public LevelRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelRoadLastLevelTest, FinishViewOverTheFinishedRoom) {
    auto room = startAndBuild(GetParam());
    press(room->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(topName(), "FinishScreen");
    EXPECT_EQ(onMenu("FinishScreen"), 1);
    // The only request is the one for this room: after its exit no further level is asked for.
    EXPECT_EQ(levels_.requests.size(), 1u);
    EXPECT_EQ(road().currentRoom(), room);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
    EXPECT_FALSE(Save::getRoomReplayData(GetParam()));
}

TEST_P(LevelRoadLastLevelTest, OnAWideWindowNoPressBesideTheFinishViewReachesTheFinishedRoomOrItsOverlay) {
    platform_.stage().resize(2400, 1080);
    auto room = startAndBuild(GetParam());
    press(room->main->door);
    platform_.advance(FADE_MS + 20);
    ASSERT_EQ(topName(), "FinishScreen");
    // Steps of 40 from 5 give x values up to 2365 and y values up to 1045, that is 60 by 27, or
    // 1620 presses spread over the whole window.
    for (double x = 5; x < 2400; x += 40) {
        for (double y = 5; y < 1080; y += 40) {
            const auto hit = platform_.stage().hitTest({x, y});
            // Walking up from the object that was hit also catches anything nested inside the
            // room. A press that hits nothing gives a null pointer and skips the loop.
            for (const platform::DisplayObject* object = hit.get(); object; object = object->parent()) {
                ASSERT_NE(object, room.get()) << "a press at " << x << ", " << y << " reached the finished room";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FifteenAndSecret, LevelRoadLastLevelTest, ::testing::Values(15, 666));

TEST_F(LevelRoadTest, RatingAtLevelThreeAlwaysAndAtSevenElevenFifteenOnlyUntilRated) {
    openLevelSelect();
    struct Case {
        int level;
        bool rated;
        int ratings;
    };
    // The order matters: rateApp() is not undone between cases, so the unrated ones come first.
    // Level 8 expects 0 right after level 15 showed a rating, so a start must also clear the
    // screen left by the one before it.
    const std::vector<Case> cases{{1, false, 0}, {3, false, 1}, {7, false, 1}, {11, false, 1}, {15, false, 1},
                                  {8, false, 0}, {3, true, 1},  {7, true, 0},  {11, true, 0},  {15, true, 0}};
    for (const Case& c : cases) {
        if (c.rated) AdManager::rateApp();
        startAndBuild(c.level);
        EXPECT_EQ(onMenu("RateScreen"), c.ratings) << "level " << c.level << (c.rated ? " rated" : "");
    }
    EXPECT_TRUE(Save::ratingShown());
}

TEST_F(LevelRoadTest, SecretLevelMarksTheSecretRoomBeforeItLoads) {
    // The clock is not moved after this call, so the mark has to be set by the call itself, before
    // any room is requested.
    road().showRoom(666);
    EXPECT_TRUE(Save::getSecretRoomOpened());
    EXPECT_TRUE(levels_.requests.empty());
}

TEST_F(LevelRoadTest, StartingALevelWhileAnotherLoadsShowsOnlyTheLastOne) {
    for (const bool lastArrivesFirst : {false, true}) {
        SCOPED_TRACE(lastArrivesFirst ? "last arrives first" : "first arrives first");
        // Emptied on each pass so that build(0) and build(1) below mean this pass's levels 1 and
        // 2.
        levels_.requests.clear();
        openLevelSelect();
        road().showRoom(1);
        platform_.advance(FADE_MS + 20);
        menu_->removeAllViews();  // what the Back key does
        road().showRoom(2);
        platform_.advance(FADE_MS + 20);
        ASSERT_EQ(requestedLevels(), (std::vector<int>{1, 2}));

        std::shared_ptr<ExitRoom> first, last;
        if (lastArrivesFirst) {
            // The later request is answered first, so the room for level 1 arrives when level 2 is
            // already shown and must not take its place.
            last = levels_.build(1);
            first = levels_.build(0);
        } else {
            first = levels_.build(0);
            last = levels_.build(1);
        }
        platform_.advance(FADE_MS + 20);
        EXPECT_FALSE(road().loading());
        EXPECT_EQ(road().currentRoom(), last);
        EXPECT_TRUE(first->wasDisposed());
        // With no listeners left, a late event from the dropped room cannot reach the road and
        // change the record.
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

TEST_F(LevelRoadTest, BackDuringTheLoadShowsTheLevelAtOnceWhenReady) {
    openLevelSelect();
    road().showRoom(1);
    // This takes the black screen away in the middle of the fade, but the level is still requested
    // when the fade's time is up. With nothing left to fade out, the overlay layer is empty as
    // soon as the room is built.
    menu_->removeAllViews();
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(road().currentRoom(), room);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
}

TEST_F(LevelRoadTest, ReplayEndingWithTheExitFinishesTheLevelOnce) {
    Save::makeLevelAvailable(4);
    // The stored stream ends with the door, so the playback itself finishes the level, while
    // startAndBuild is still running and without a live input.
    const auto stored = stream({HEADER, CHEST_TAP, DOOR_TAP});
    Save::storeRoomReplay(4, stored);
    openLevelSelect();
    auto four = startAndBuild(4, ByteArray(stored));
    EXPECT_EQ(four->replay().bytes(), stored);
    EXPECT_TRUE(Save::isLevelFinished(4));
    EXPECT_FALSE(Save::getRoomReplayData(4));
    EXPECT_EQ(road().currentRoom(), four);
    platform_.advance(FADE_MS + 20);
    // Level 5 appears once in the list, so the exit in the playback starts the next level a single
    // time.
    EXPECT_EQ(requestedLevels(), (std::vector<int>{4, 5}));
    levels_.build(1);
    EXPECT_TRUE(four->wasDisposed());
}

TEST_F(LevelRoadTest, SecondFinishOfOneRoomChangesNothing) {
    auto room = startAndBuild(15);
    // The event is sent directly, as one press on the door would not show what a repeated finish
    // does.
    room->dispatchEvent(Room::ROOM_FINISHED);
    room->dispatchEvent(Room::ROOM_FINISHED);
    EXPECT_EQ(onMenu("FinishScreen"), 1);
}

TEST_F(LevelRoadTest, BundleThatFailsReturnsToTheLevelSelectOnItsPageAndTracesWhy) {
    std::vector<std::string> traces;
    platform::setTraceSink([&traces](const std::string& line) { traces.push_back(line); });
    Save::makeLevelAvailable(5);
    openLevelSelect();
    auto previous = startAndBuild(1);
    road().showRoom(5);
    platform_.advance(FADE_MS + 20);
    // Stands for a bundle that cannot be loaded: the request is answered through its other
    // callback and no room arrives.
    levels_.requests.back().failed();
    EXPECT_FALSE(road().loading());

    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewMenu()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewMenu()->getChildAt(0)->name(), "LevelSelectScreen");
    EXPECT_EQ(menu_->viewGame()->numChildren(), 0u);
    // The earlier room has left the game layer but stays the road's current room, and it is not
    // disposed, so a failed load does not cost the road the room it holds.
    EXPECT_EQ(road().currentRoom(), previous);
    EXPECT_FALSE(previous->wasDisposed());
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Level 5 could not be loaded; back to the level select"),
              traces.end());
}

TEST_F(LevelRoadTest, DebugOverlayLiesOverTheBlackScreenOnlyWithTheDebugSetting) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug controls on" : "debug controls off");
        Configuration::debugMenuControls = debug;
        startAndBuild(1);
        const auto& overlay = *menu_->viewOverlay();
        // The black screen counts for one and the debug controls for the second. The controls must
        // be the last child, which is drawn on top, or the black screen would cover them; once the
        // fade has ended they are all that is left.
        ASSERT_EQ(overlay.numChildren(), debug ? 2u : 1u);
        EXPECT_EQ(dynamic_cast<LevelDebug*>(overlay.getChildAt(static_cast<int>(overlay.numChildren()) - 1).get()) !=
                      nullptr,
                  debug);
        platform_.advance(FADE_MS + 20);
        EXPECT_EQ(overlay.numChildren(), debug ? 1u : 0u);
    }
}

TEST_F(LevelRoadTest, ScarabFoundInAnEarlierVisitIsMarkedBeforeTheReplaySoItsPickUpIsNotFoundAgain) {
    Save::addDiamondDiscovery(7);
    const auto stored = stream({HEADER, CHEST_TAP});
    Save::storeRoomReplay(2, stored);
    road().showRoom(2, ByteArray(stored));
    platform_.advance(FADE_MS + 20);
    // Made by hand instead of through build(), so that the counting listener is in place before
    // ready() hands the room over and the playback starts.
    auto room = std::make_shared<ScarabRoom>();
    int found = 0;
    room->addEventListener(DiamondFoundEvent::FOUND, [&found](platform::Event&) { ++found; });
    levels_.requests.at(0).ready(room);
    EXPECT_EQ(room->replay().bytes(), stored);
    EXPECT_TRUE(room->wasDiamondFound(7));
    // The playback did tap the chest, but the scarab was marked beforehand, so no event was sent
    // and the count in the record stays at 1.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Save::diamondsCollected(), 1);
}

TEST_F(LevelRoadTest, BackKeyDuringTheFadeShowsTheCoverAndTheReadyRoomReplacesItAtOnce) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    platform_.advance(FADE_MS / 2);
    EXPECT_TRUE(platform_.stage().injectKeyDown(platform::KeyboardEvent::BACK));
    EXPECT_EQ(topName(), "CoverScreen");
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);

    // Going back removed the black screen but did not cancel the start: the request still comes
    // once the fade's time has passed.
    platform_.advance(FADE_MS);
    ASSERT_EQ(requestedLevels(), std::vector<int>{1});
    auto room = levels_.build(0);
    EXPECT_EQ(menu_->viewMenu()->numChildren(), 0u);
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
    ASSERT_EQ(menu_->viewGame()->numChildren(), 1u);
    EXPECT_EQ(menu_->viewGame()->getChildAt(0), room);
}

TEST_F(LevelRoadTest, ExitToTheNextLevelNeitherPlaysNorErasesItsStoredReplayUntilItsFirstInput) {
    const auto storedForTwo = stream({HEADER, CHEST_TAP, CHEST_TAP});
    Save::storeRoomReplay(2, storedForTwo);
    auto one = startAndBuild(1);
    press(one->main->door);
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(resumeDialog(), nullptr);
    auto two = levels_.build(1);
    // The new room holds the bare header, so the two stored taps were not played, and the record
    // still has them.
    EXPECT_EQ(two->replay().bytes(), HEADER);
    EXPECT_EQ(Save::getRoomReplayData(2), storedForTwo);
    press(two->main->chestClosed);
    // The first live input replaces the old stream as a whole: header and one tap now stand where
    // header and two taps were.
    EXPECT_EQ(Save::getRoomReplayData(2), stream({HEADER, CHEST_TAP}));
}

TEST_F(LevelRoadTest, FinishAfterTheSecretLevelAlwaysLeadsToTheCover) {
    auto room = startAndBuild(666);
    press(room->main->door);
    const auto& layer = *menu_->viewMenu();
    ASSERT_GT(layer.numChildren(), 0u);
    // The last child of the layer is the topmost screen. The cast gives null if that is some other
    // screen, and the assertion after it stops the test before the buttons are read.
    const auto* finish = dynamic_cast<FinishScreen*>(layer.getChildAt(static_cast<int>(layer.numChildren()) - 1).get());
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->proceedButton->enabled());
    EXPECT_FALSE(finish->secretRoomButton->enabled());
}

TEST_F(LevelRoadTest, DebugControlsDeleteTheRecordMidLevelAndSkipToTheNextLevelOrTheFinish) {
    Configuration::debugMenuControls = true;
    for (int level = 1; level <= 4; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(5);
    openLevelSelect();
    // Looks the controls up anew at each call, because the test starts a second level later and
    // needs the ones on top at that moment. The result is null if the top child is something else.
    auto debugOf = [this] {
        const auto& overlay = *menu_->viewOverlay();
        return std::dynamic_pointer_cast<LevelDebug>(overlay.getChildAt(static_cast<int>(overlay.numChildren()) - 1));
    };
    auto five = startAndBuild(5);
    // Deleting the record must leave the running room alone: level 5 stays current and can still
    // be skipped.
    press(debugOf()->deleteSaveButton());
    EXPECT_FALSE(Save::isLevelFinished(4));
    EXPECT_EQ(road().currentRoom(), five);
    press(debugOf()->skipButton());
    EXPECT_TRUE(Save::isLevelFinished(5));
    EXPECT_TRUE(Save::isLevelAvailable(6));
    // The skip writes its own result into the emptied record, and the levels finished before the
    // deletion must not come back with it.
    for (int level = 1; level <= 4; ++level) EXPECT_FALSE(Save::isLevelFinished(level)) << level;
    platform_.advance(FADE_MS + 20);
    EXPECT_EQ(requestedLevels(), (std::vector<int>{5, 6}));

    startAndBuild(15);
    press(debugOf()->skipButton());
    EXPECT_EQ(topName(), "FinishScreen");
}

}  // namespace

// The menus' pictures but the cover's leave memory while a level plays, and
// a menu screen shown afterwards is drawn from pictures decoded again,
// exactly as before.
TEST_F(LevelRoadTest, AStartedLevelLetsTheMenuPicturesButTheCoversGoAndTheLevelSelectAfterItIsDrawnAsBefore) {
    // Draws the level select into an opaque black bitmap and returns all its pixels, so that two
    // drawings can be compared exactly.
    const auto drawnLevelSelect = [this] {
        auto levelSelect = openLevelSelect(1);
        platform::BitmapData drawn(1136, 720, false, 0xFF000000);
        drawn.draw(*levelSelect->view());
        return drawn.pixels();
    };
    const std::vector<uint32_t> before = drawnLevelSelect();
    const auto& registry = Publisher::applicationDomain();
    // Makes sure the picture was in memory to begin with; otherwise its absence after the start
    // would prove nothing.
    ASSERT_TRUE(registry.contains("LevelButtonView_lock::png"));
    // The clock has not moved when the registry is read next, so the pictures have to go with the
    // call itself and not when the fade ends.
    road().showRoom(1);
    EXPECT_FALSE(registry.contains("LevelButtonView_lock::png"));
    EXPECT_FALSE(registry.contains("DiamondDoorScreen_background::png"));
    EXPECT_TRUE(registry.contains("CoverScreen_background::png"));
    platform_.advance(FADE_MS + 20);
    levels_.build(0);
    // Opening the level select again has to bring back the pictures it needs, and a single
    // differing pixel would fail the comparison.
    EXPECT_EQ(drawnLevelSelect(), before);
    EXPECT_TRUE(registry.contains("LevelButtonView_lock::png"));
    EXPECT_FALSE(registry.contains("DiamondDoorScreen_background::png")) << "only the documents shown come back";
}
