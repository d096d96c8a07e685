/*
 * Attaches the room's action builders to sprites of the fixture room, taps them and checks the
 * messages, events, enabled flags, scene stack, inventory and replay bytes that follow. Some
 * builders wire themselves to a sprite and run on its tap; others return an action, which the test
 * runs at once with the trailing pair of parentheses. A message collector sees what is raised
 * after it has been built, and taking its lines empties it, so the place where it is created
 * decides what gets compared. Time passes in the headless platform when a test advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BlocksRoom.h"
#include "GameplayMessages.h"
#include "core/Configuration.h"
#include "escapes/objects/ZoomRecord.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using escapes_test::BlocksRoom;
using escapes_test::tap;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

class RoomActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        escapes_test::useBlocksLanguage();
        room = std::make_shared<BlocksRoom>();
        headless.stage().addChild(room);
    }

    // Opens the door: the key from its two parts, selected, on the locked door.
    void unlockDoor() {
        // The parts are taken in the drawer's scene. Back in the hall, tapping one part and then
        // the other in the inventory makes the key, whose own tap selects it for the door.
        tap(room->hall->drawer);
        tap(room->drawer->keyPart1);
        tap(room->drawer->keyPart2);
        tap(room->backButton());
        tap(room->items->keyPart1);
        tap(room->items->keyPart2);
        tap(room->items->key);
        tap(room->hall->doorLocked);
    }

    // Returns an index into the counters, not a count: the first call gives 0, the second 1. The
    // listener holds its own share of the integer, so a growing vector does not move what it
    // increments. Events raised before the call are not counted.
    int count(const char* event) {
        auto counter = std::make_shared<int>(0);
        listeners.emplace_back([counter](platform::Event&) { ++*counter; });
        room->addEventListener(event, listeners.back());
        counters.push_back(counter);
        return static_cast<int>(counters.size()) - 1;
    }

    // Declared before the room, so it is built first and destroyed after the fixture has let go of
    // its room.
    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<BlocksRoom> room;
    // Entry n here feeds entry n of the counters; count() extends both lists together.
    std::vector<platform::EventListener> listeners;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(RoomActionsTest, ExitFinishesTheRoomOnceAndLaterTapsRecordNothing) {
    unlockDoor();
    ASSERT_TRUE(room->hall->doorOpen->enabled());
    // Registered once the door is open, so the events of the unlocking taps stay out and both
    // counters must stand at 1 after the exit.
    const int finished = count(Room::ROOM_FINISHED);
    const int changed = count(Room::ROOM_CHANGED);
    tap(room->hall->doorOpen);
    // The reference for the rest of the test: later taps, a second finishRoom and a click on the
    // guide must leave these bytes as they are.
    const Bytes atExit = room->replay().bytes();
    EXPECT_EQ(*counters[finished], 1);
    EXPECT_EQ(*counters[changed], 1);
    EXPECT_TRUE(room->finished());

    escapes_test::GameplayMessages messages(*room);
    tap(room->hall->doorOpen);  // the scene is not zoomed away without low-cost animation
    tap(room->hall->lamp);
    tap(room->items->hammer);
    tap(room->backButton());
    room->finishRoom();
    EXPECT_EQ(messages.take(), Lines{});
    room->actor()->simulateClick();  // the guide still speaks, but nothing is recorded
    EXPECT_EQ(*counters[finished], 1);
    EXPECT_EQ(*counters[changed], 1);
    EXPECT_EQ(room->replay().bytes(), atExit);
    EXPECT_FALSE(room->hall->lampLight->enabled());
}

TEST_F(RoomActionsTest, ExitRaisesItsMessageThenTheEventThenRunsOnComplete) {
    Lines order;
    // The last argument names the event that the exit dispatches; the gameplay message carries the
    // same name behind room.exit.
    room->actionExit(room->hall->lamp, {}, [&order] { order.push_back("onComplete"); }, "leftEarly");
    escapes_test::GameplayMessages messages(*room);
    platform::EventListener left([&order](platform::Event&) { order.push_back("leftEarly"); });
    room->addEventListener("leftEarly", left);
    tap(room->hall->lamp);
    EXPECT_EQ(order, (Lines{"leftEarly", "onComplete"}));
    const Lines raised = messages.take();
    // Searched for rather than compared whole, since the tap may raise other messages too. The
    // order list above holds just the event and the callback.
    EXPECT_NE(std::find(raised.begin(), raised.end(), "room.exit.leftEarly"), raised.end());
}

TEST_F(RoomActionsTest, RefusedMoveIsRecordedButPushesNothing) {
    room->changeEnabledState(room->hall->lampLight, true, false);
    room->actionMove(room->hall->lampLight, room->drawer, [] { return false; });
    tap(room->hall->lampLight);
    EXPECT_EQ(room->sceneStack()->topScene(), room->hall);
    // The predicate refuses the move, yet the input stays in the stream: behind the two bytes that
    // stand alone in the redirect test come a 2 and the sprite's index.
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 2, static_cast<uint8_t>(room->hall->lampLight->index)}));
}

TEST_F(RoomActionsTest, MoveZoomsTheSceneBeneathOnTheHitAreaCentre) {
    const auto area = std::make_shared<platform::Sprite>();
    area->setX(500);
    area->setY(100);
    // The drawing gives the area its size: a square of 100 by 100 at (500, 100) has its centre at
    // (550, 150), the point handed to the expected record.
    area->graphics().beginFill(0);
    area->graphics().drawRect(0, 0, 100, 100);
    room->hall->addChild(area);
    room->changeEnabledState(room->hall->lampLight, true, false);
    room->hall->lampLight->setHitArea(area);
    room->actionMove(room->hall->lampLight, room->drawer);
    tap(room->hall->lampLight);
    const ZoomRecord expected = ZoomRecord::makeCenteredRecord(550, 150, 3, 860, 540);
    // The hall now lies under the drawer, and it is the hall's own position and scale that carry
    // the zoom.
    EXPECT_DOUBLE_EQ(room->hall->x(), expected.centerX);
    EXPECT_DOUBLE_EQ(room->hall->y(), expected.centerY);
    EXPECT_DOUBLE_EQ(room->hall->scaleX(), 3);
}

TEST_F(RoomActionsTest, FlipMultipleStepsThroughTheChainAndCompletesAfterTheLastLink) {
    int completed = 0;
    const auto& h = *room->hall;
    // Four sprites make three links. The taps on boxOpen and lampLight each show the next sprite
    // without completing; the tap on bellRinging shows doorOpen, the last one, and completes.
    room->actionFlipMultiple({h.boxOpen, h.lampLight, h.bellRinging, h.doorOpen}, {}, [&completed] { ++completed; });
    room->changeEnabledState(h.boxOpen, true, false);
    tap(h.boxOpen);
    EXPECT_TRUE(h.lampLight->enabled());
    EXPECT_DOUBLE_EQ(h.lampLight->alpha(), h.lampLight->startAlpha());
    tap(h.lampLight);
    EXPECT_EQ(completed, 0);
    tap(h.bellRinging);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(h.doorOpen->enabled());
    // A chain needs a second sprite to flip to, so a single one is refused while wiring, before
    // any tap.
    EXPECT_THROW(room->actionFlipMultiple({h.lamp}), std::invalid_argument);
}

TEST_F(RoomActionsTest, RedirectOntoAHiddenTargetRecordsNothing) {
    const int changed = count(Room::ROOM_CHANGED);
    room->changeEnabledState(room->hall->lampLight, true, false);
    room->actionRedirect(room->hall->lampLight, room->hall->bellRinging);
    escapes_test::GameplayMessages messages(*room);
    tap(room->hall->lampLight);
    EXPECT_EQ(messages.take(), Lines{"BlocksHall.lampLight.used.emptyHanded"});
    // The refused move above added two bytes for its tap; here the stream keeps its opening two,
    // although the used message and one change event are still raised.
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2}));
    EXPECT_EQ(*counters[changed], 1);
}

TEST_F(RoomActionsTest, ToggleFlipsSpritesWithMessagesAndFlagsSilently) {
    // Starts true, so the toggle must leave it false, and no line for it may appear between those
    // of the two sprites.
    auto flag = room->createStateBoolean(true);
    escapes_test::GameplayMessages messages(*room);
    room->actionToggle({room->hall->lamp, room->hall->lampLight, flag})();
    EXPECT_EQ(messages.take(), (Lines{"BlocksHall.lamp.hide", "BlocksHall.lampLight.show"}));
    EXPECT_FALSE(flag->enabled());
    // The toggle has already shown lampLight, so enabling it again changes nothing and raises
    // nothing.
    room->actionEnable({room->hall->lampLight})();
    EXPECT_EQ(messages.take(), Lines{});
}

TEST_F(RoomActionsTest, FlipWithoutANewTargetOnlyHides) {
    int completed = 0;
    // The background is the one shown object the fixture room wires nothing to.
    room->actionFlip(room->hall->background, nullptr, {}, [&completed] { ++completed; });
    escapes_test::GameplayMessages messages(*room);
    tap(room->hall->background);
    EXPECT_EQ(messages.take(), (Lines{"BlocksHall.background.used.emptyHanded", "BlocksHall.background.hide"}));
    // With no sprite to show in its place, the source is still hidden and the completion still
    // runs.
    EXPECT_FALSE(room->hall->background->enabled());
    EXPECT_EQ(completed, 1);
}

TEST_F(RoomActionsTest, GateMappingRunsOnlyTheFirstPairThatHolds) {
    Lines ran;
    // A null predicate counts as holding. The first pair refuses, the second runs, and the third
    // is not reached although it would hold as well.
    room->actionGateMapping({{[] { return false; }, [&ran] { ran.push_back("first"); }},
                             {nullptr, [&ran] { ran.push_back("second"); }},
                             {nullptr, [&ran] { ran.push_back("third"); }}})();
    room->actionGate([] { return false; }, [&ran] { ran.push_back("success"); }, [&ran] { ran.push_back("fail"); })();
    // The null entry in the middle is skipped and does not stop the one after it.
    room->actionMultiple({[&ran] { ran.push_back("a"); }, nullptr, [&ran] { ran.push_back("b"); }})();
    EXPECT_EQ(ran, (Lines{"second", "fail", "a", "b"}));
}

TEST_F(RoomActionsTest, OnceRunsOnTheFirstRunWhosePredicateHoldsAndNeverAgain) {
    bool open = false;
    int ran = 0;
    const Room::Action once = Room::actionOnce([&ran] { ++ran; }, [&open] { return open; });
    once();
    EXPECT_EQ(ran, 0) << "a failing predicate leaves it armed";
    open = true;
    once();
    once();
    EXPECT_EQ(ran, 1);
    // The first wrapper is spent by now; this one, around an equal callback and without a
    // predicate, still runs and takes the shared count from 1 to 2.
    const Room::Action other = Room::actionOnce([&ran] { ++ran; });
    other();
    EXPECT_EQ(ran, 2) << "each wrapper has its own flag";
}

TEST_F(RoomActionsTest, TakeHidesAddsThenCompletesAndFliesACopyOnlyWithAnimation) {
    Lines order;
    escapes_test::GameplayMessages messages(*room);
    const int children = room->numChildren();
    room->actionTake(room->hall->lamp, room->items->hammer, {}, [&] {
        // Runs when the lamp is hidden and the hammer held, but before the room has gained a
        // child. The flying copy is added after this callback, and with low-cost animation only,
        // hence the 1 or 0 below.
        order.push_back(std::string("complete, hidden=") + (room->hall->lamp->enabled() ? "no" : "yes") +
                        " held=" + (room->inventory()->hasItem(room->items->hammer) ? "yes" : "no"));
        order.push_back("children " + std::to_string(room->numChildren() - children));
    });
    tap(room->hall->lamp);
    EXPECT_EQ(order, (Lines{"complete, hidden=yes held=yes", "children 0"}));
    EXPECT_EQ(room->numChildren() - children, Configuration::lowCostAnimation ? 1 : 0);
    // Long enough for the copy to end its flight and be removed, which brings the child count back
    // to where it began.
    headless.advance(1000);
    EXPECT_EQ(room->numChildren(), children);
}

TEST_F(RoomActionsTest, ShowZoomTakesTheItemOutWhileItsCloseUpIsShown) {
    room->actionShowZoom(room->items->note, room->drawer);
    // The note has to be taken in the hall first. One tap on the held item then opens the
    // close-up, removes the item and leaves nothing selected, until the back button returns it.
    tap(room->hall->note);
    tap(room->items->note);
    EXPECT_EQ(room->sceneStack()->topScene(), room->drawer);
    EXPECT_FALSE(room->inventory()->hasItem(room->items->note));
    EXPECT_EQ(room->inventory()->selectedItem(), nullptr);
    tap(room->backButton());
    EXPECT_EQ(room->sceneStack()->topScene(), room->hall);
    EXPECT_TRUE(room->inventory()->hasItem(room->items->note));
}

TEST_F(RoomActionsTest, BackButtonStateAndSeriesBlocks) {
    // Set before the drawer opens, so the button stays hidden on entering it. Setting it to true
    // shows the button at once, with the drawer still on top.
    room->actionBackButtonState(false)();
    tap(room->hall->drawer);
    EXPECT_FALSE(room->backButton()->visible());
    room->actionBackButtonState(true)();
    EXPECT_TRUE(room->backButton()->visible());

    const auto& h = *room->hall;
    auto series = std::make_shared<Series>("Lights", std::vector<InteractiveSpritePtr>{h.lamp, h.lampLight});
    h.lampLight->isCorrect = true;
    int correct = 0;
    // From the lamp, next selects lampLight, which is flagged correct (1); previous returns to the
    // lamp, which is not (still 1); set picks lampLight again (2). The flag counts although it was
    // set after the series was built.
    room->actionSeriesNext(series, [&correct] { ++correct; })();
    EXPECT_EQ(series->selected(), h.lampLight);
    room->actionSeriesPrevious(series, [&correct] { ++correct; })();
    room->actionSeriesSet(series, h.lampLight, [&correct] { ++correct; })();
    EXPECT_EQ(correct, 2);
}

}  // namespace
