/*
 * Checks that a room can be rebuilt from the byte stream it records while being played. A test
 * plays a live room, hands its stream to loadFromReplay on a fresh one and compares state,
 * messages, sounds and the stream that playback records in turn. The round-trip helper takes a
 * checkpoint after an input and later replays each cut of the stream against it. Further tests
 * feed hand-made streams to pin down the format, the refusals and what remains after a record
 * fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlocksRoom.h"
#include "GameplayMessages.h"
#include "ReplayRoundTrip.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

using escapes_test::BlocksRoom;
using escapes_test::tap;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// The tests share a headless platform, whose clock stands still until advanced, and the trace
// lines, by which playback reports a refusal or failure.
class RoomReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        escapes_test::useBlocksLanguage();
        // Three arbitrary bytes are enough for each sound, since the tests compare only how many
        // were played.
        for (const char* name : {"Common_ItemSelect", "Common_DiamondPickup", "Common_PickUpItem",
                                 "Common_PickUpItem2", "Common_LevelComplete"}) {
            platform::SoundLibrary::shared().registerSound(name, {1, 2, 3});
        }
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { platform::setTraceSink({}); }

    std::shared_ptr<BlocksRoom> freshRoom() { return trip.freshRoom(); }

    // One input, then the round trip's checkpoint.
    void play(BlocksRoom& room, const std::function<void()>& input) {
        // The checkpoint must follow its input directly, so that the bytes recorded so far and the
        // state noted belong together. It also lets a running pause end, so inputs meant to fall
        // inside a pause must not go through play().
        input();
        trip.checkpoint(room);
    }

    // Plays the room through most of its blocks, checkpointing after every input.
    void playThrough(BlocksRoom& room) {
        // The order matters: the hammer must be taken before the box can be opened, the two key
        // parts must be combined before the door unlocks, and the diamond is tapped only after the
        // box. Adding or dropping an input changes the cut count expected below.
        play(room, [&] { room.actor()->simulateClick(); });                      // first line done
        play(room, [&] { tap(room.hall->lamp); });                               // light on
        play(room, [&] { tap(room.hall->portrait); });                           // redirect: light off
        play(room, [&] { tap(room.hall->note); });                               // take
        play(room, [&] { tap(room.hall->doorLocked); });                         // refused: no key
        play(room, [&] { tap(room.hall->drawer); });                             // move
        play(room, [&] { tap(room.drawer->hammer); });
        play(room, [&] { tap(room.drawer->keyPart1); });
        play(room, [&] { tap(room.drawer->keyPart2); });
        play(room, [&] { tap(room.drawer->closeButton); });                      // pop
        play(room, [&] { tap(room.hall->drawer); });
        play(room, [&] { tap(room.backButton()); });                             // back
        play(room, [&] { tap(room.items->keyPart1); });                          // select
        play(room, [&] { tap(room.items->keyPart2); });                          // combine
        play(room, [&] { tap(room.items->hammer); });
        play(room, [&] { tap(room.hall->boxClosed); });                          // hammer used up
        play(room, [&] { tap(room.hall->diamond); });                            // found
        play(room, [&] { tap(room.items->key); });
        play(room, [&] { tap(room.hall->doorLocked); });                         // unlocked
        play(room, [&] { tap(room.hall->hint); });                               // a line that waits
    }

    platform::headless::HeadlessPlatform headless;
    // Uses headless, so it has to be declared after it: members are built in declaration order.
    // The factory gives the helper a new, unplayed room for every rebuild.
    escapes_test::ReplayRoundTrip<BlocksRoom> trip{headless, [] { return std::make_shared<BlocksRoom>(); },
                                                   BlocksRoom::flags};
    Lines traces;
};

TEST_F(RoomReplayTest, PlaybackRebuildsThePlayedRoomSilentlyAndRecordsTheSameStream) {
    auto live = freshRoom();
    const size_t soundsBefore = headless.audio().played.size();
    playThrough(*live);
    EXPECT_GT(headless.audio().played.size(), soundsBefore);
    EXPECT_TRUE(live->hall->doorOpen->enabled());
    EXPECT_TRUE(live->wasDiamondFound(BlocksRoom::DIAMOND));
    // The hammer and both key parts have been used up, and so has the key; the note is the one
    // item never spent.
    EXPECT_EQ(live->inventory()->items(), (std::vector<InteractiveSpritePtr>{live->items->note}));

    trip.expectRebuilds(live->replay().bytes(), trip.snapshot(*live));
    // Playback switches transitions off through this static flag. If it stayed off, later rooms in
    // the same process would be affected too.
    EXPECT_TRUE(Transition::enabled);
}

TEST_F(RoomReplayTest, EveryCutOfTheStreamRebuildsTheRoomAsItWasThen) {
    auto live = freshRoom();
    playThrough(*live);
    // One cut for each input of playThrough. The number guards against a comparison that passes
    // because it has nothing to compare.
    ASSERT_EQ(trip.cutCount(), 20u);
    trip.expectEveryCutRebuilds();
}

TEST_F(RoomReplayTest, RecordsAreTheHeaderBackGuideAndSceneIndexPlusTwoWithObjectIndex) {
    auto live = freshRoom();
    live->actor()->simulateClick();
    tap(live->hall->drawer);
    tap(live->drawer->hammer);
    tap(live->backButton());
    tap(live->items->hammer);
    // Codes 0 and 1 are taken by the back button and the guide, so scene indexes are shifted by
    // two: hall 0 becomes 2, drawer 1 becomes 3 and items 2 becomes 4.
    const uint8_t hall = 0 + 2, drawer = 1 + 2, items = 2 + 2;
    // Read in order: the header 1, 2; the guide as a lone 1; the hall drawer and the hammer as
    // pairs of scene code and object index; back as a lone 0; the hammer again, now in the items
    // scene with that scene's index.
    EXPECT_EQ(live->replay().bytes(),
              (Bytes{1, 2, 1, hall, static_cast<uint8_t>(live->hall->drawer->index), drawer,
                     static_cast<uint8_t>(live->drawer->hammer->index), 0, items,
                     static_cast<uint8_t>(live->items->hammer->index)}));
}

// The timed block's pause takes no time in playback: a tap that it ignored
// live would act there.
TEST_F(RoomReplayTest, TapIgnoredDuringAPauseIsRetractedSoPlaybackMatchesLivePlay) {
    auto live = freshRoom();
    int changes = 0;
    platform::EventListener counted([&changes](platform::Event&) { ++changes; });
    live->addEventListener(Room::ROOM_CHANGED, counted);
    tap(live->hall->bell);
    const Bytes afterRing = live->replay().bytes();
    tap(live->hall->bell);  // inside the pause
    // The tap is recorded first and taken back when the block refuses it, so the stream ends up
    // byte for byte as before.
    EXPECT_EQ(live->replay().bytes(), afterRing);
    EXPECT_EQ(changes, 3);  // the ring, the ignored tap, and its retraction
    // The checkpoint lets the pause run out, which is why the next tap on the bell works again.
    trip.checkpoint(*live);
    tap(live->hall->bell);  // after the pause: rings again
    trip.checkpoint(*live);
    // Each ring that takes effect toggles this sprite: on after the first, off after the second.
    // The ignored tap must not count as one.
    EXPECT_FALSE(live->hall->bellRinging->enabled());
    trip.expectEveryCutRebuilds();
}

TEST_F(RoomReplayTest, WithoutTheRetractionAPausedTapWouldActInPlayback) {
    auto live = freshRoom();
    // Keeps the refused tap in the stream. The live bell then rings once and stays on, while
    // playback, where the pause takes no time, rings twice and ends up off.
    live->retractsPausedTaps = false;
    tap(live->hall->bell);
    tap(live->hall->bell);
    headless.advance(1000);
    auto rebuilt = freshRoom();
    rebuilt->loadFromReplay(live->replay());
    EXPECT_TRUE(live->hall->bellRinging->enabled());
    EXPECT_FALSE(rebuilt->hall->bellRinging->enabled());
}

TEST_F(RoomReplayTest, RedirectedTapIntoAPauseLeavesNothingInTheStream) {
    auto live = freshRoom();
    live->actionRedirect(live->hall->lampLight, live->hall->bell);
    // The redirecting sprite is shown first so that it can be tapped.
    live->changeEnabledState(live->hall->lampLight, true, false);
    tap(live->hall->bell);
    const Bytes afterRing = live->replay().bytes();
    tap(live->hall->lampLight);
    // The refusal comes from the bell, but the tap began on the light: the record of the
    // redirecting sprite has to go as well.
    EXPECT_EQ(live->replay().bytes(), afterRing);
}

// A sprite wired twice writes a record per wiring; the paused block refuses
// the whole tap: the records go, and the later wiring neither runs nor
// records, as in playback, where the tap is not there.
TEST_F(RoomReplayTest, RetractionTakesEveryRecordOfTheRefusedTapAndStopsItsLaterWirings) {
    auto live = freshRoom();
    int secondWiring = 0;
    // Added after the room's own bell block, so it runs second and can be stopped by that block's
    // refusal.
    live->actionUse(live->hall->bell, [&secondWiring] { ++secondWiring; });
    tap(live->hall->bell);
    const Bytes afterRing = live->replay().bytes();
    const uint8_t bell = static_cast<uint8_t>(live->hall->bell->index);
    // The last four bytes are two equal records, scene code 2 and the bell's index, from a single
    // tap.
    EXPECT_EQ(Bytes(afterRing.end() - 4, afterRing.end()), (Bytes{2, bell, 2, bell})) << "one record per wiring";
    tap(live->hall->bell);  // inside the pause
    EXPECT_EQ(live->replay().bytes(), afterRing);
    // Counted for the first tap only; the refused one never reached this wiring.
    EXPECT_EQ(secondWiring, 1);
}

TEST_F(RoomReplayTest, RetractionOutsideAWiringChangesNothing) {
    auto live = freshRoom();
    tap(live->hall->lamp);
    const Bytes before = live->replay().bytes();
    // No tap is being handled at this moment, so there is nothing to take back. The lamp's
    // finished record must survive.
    live->retractLastTap();
    EXPECT_EQ(live->replay().bytes(), before);
}

TEST_F(RoomReplayTest, BrokenStreamStopsAtTheFailingRecordAndKeepsWhatCameBefore) {
    struct Case {
        const char* what;
        Bytes tail;  // after a valid lamp tap
    };
    // Built only to read the indexes; each case plays into a room of its own. Records hold one
    // byte per index, hence the narrowing casts.
    auto probe = std::make_shared<BlocksRoom>();
    const auto lampIndex = static_cast<uint8_t>(probe->hall->lamp->index);
    const auto objectCount = static_cast<uint8_t>(probe->hall->allObjects.size());
    // Code 5 means scene 3, one past hall, drawer and items, and objectCount is the first index
    // past the hall's last object. Where a valid lamp tap follows the bad record, it shows whether
    // playback wrongly carried on.
    for (const Case& c : {Case{"record cut after its code", {2}},
                          Case{"document outside the scene list", {5, 0, 2, lampIndex}},
                          Case{"object outside the document", {2, objectCount, 2, lampIndex}},
                          Case{"back with nothing to go back to", {0, 2, lampIndex}}}) {
        SCOPED_TRACE(c.what);
        traces.clear();
        auto rebuilt = freshRoom();
        // Set explicitly, so that the check below proves that a failed playback gives the sounds
        // back.
        rebuilt->setSoundsDisabled(false);
        Bytes stream{1, 2, 2, lampIndex};
        stream.insert(stream.end(), c.tail.begin(), c.tail.end());
        rebuilt->loadFromReplay(ByteArray(stream));
        EXPECT_EQ(traces, Lines{"Replay click has failed"});
        EXPECT_TRUE(rebuilt->hall->lampLight->enabled());  // the first tap only
        // Playback records what it performs, so the stream ends after the last good record: the
        // header and one lamp tap.
        EXPECT_EQ(rebuilt->replay().bytes(), (Bytes{1, 2, 2, lampIndex}));
        EXPECT_TRUE(Transition::enabled);
        EXPECT_FALSE(rebuilt->soundsDisabled());
        // The room is still on its start scene, with no half-finished move left on the stack.
        EXPECT_EQ(rebuilt->sceneStack()->sceneRecordCount(), 1);
    }
}

TEST_F(RoomReplayTest, GuideRecordInARoomWithoutTheGuideFails) {
    // A plain Room with one scene and no guide, so code 1 has no target. The header matches its
    // version 1, so playback gets past the checks and fails at the record.
    auto room = std::make_shared<Room>(std::make_shared<EmptyPackage>(), 1);
    auto hall = room->createScene<BlocksHall>();
    room->startRoom(hall);
    headless.stage().addChild(room);
    room->loadFromReplay(ByteArray(Bytes{1, 2, 1}));
    EXPECT_EQ(traces, Lines{"Replay click has failed"});
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2}));
}

TEST_F(RoomReplayTest, StreamsThatAreNotForThisRoomAreRefusedWithTheirTrace) {
    struct Case {
        Bytes stream;
        const char* trace;
    };
    // The room version is checked before the format version. An absent byte counts as a mismatch:
    // the empty stream fails on the first, and {1} passes that but fails on the second.
    for (const Case& c : {Case{{}, "Room version doesn't match the save version. Aborting loading."},
                          Case{{2, 2}, "Room version doesn't match the save version. Aborting loading."},
                          Case{{1}, "Replay has a different format version than this system supports. Aborting loading."},
                          Case{{1, 3, 2, 0}, "Replay has a different format version than this system supports. Aborting loading."}}) {
        traces.clear();
        auto rebuilt = freshRoom();
        rebuilt->loadFromReplay(ByteArray(c.stream));
        EXPECT_EQ(traces, Lines{c.trace});
        // A refused stream leaves the room with its bare header, as if playback had never been
        // tried.
        EXPECT_EQ(rebuilt->replay().bytes(), (Bytes{1, 2}));
    }
}

TEST_F(RoomReplayTest, RoomThatRecordedAnInputRefusesPlayback) {
    auto room = freshRoom();
    tap(room->hall->lamp);
    // The stream itself is valid for this room; what bars it is the tap already recorded. Playback
    // has to start from an unplayed room because it builds on the current state.
    room->loadFromReplay(ByteArray(Bytes{1, 2, 2, static_cast<uint8_t>(room->hall->lamp->index)}));
    EXPECT_EQ(traces, Lines{"This room has already some content in it. Replay can't be done."});
    EXPECT_TRUE(room->hall->lampLight->enabled());
}

TEST_F(RoomReplayTest, DiamondMarkedFoundBeforePlaybackIgnoresItsRecordedTap) {
    auto live = freshRoom();
    // The diamond starts out hidden. actionEnable returns an action, which the trailing
    // parentheses run at once.
    live->actionEnable({live->hall->diamond})();
    tap(live->hall->diamond);
    tap(live->hall->lamp);
    // Built by hand instead of through freshRoom, so that the diamond is marked as found before
    // the room joins the stage.
    auto rebuilt = std::make_shared<BlocksRoom>();
    rebuilt->actionEnable({rebuilt->hall->diamond})();
    rebuilt->markDiamondAsFound(BlocksRoom::DIAMOND);
    headless.stage().addChild(rebuilt);
    int found = 0;
    platform::EventListener counted([&found](platform::Event&) { ++found; });
    rebuilt->addEventListener("found", counted);
    rebuilt->loadFromReplay(live->replay());
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(rebuilt->hall->diamond->enabled());
    EXPECT_TRUE(rebuilt->hall->lampLight->enabled());
    // The diamond's record is skipped without ending playback: the lamp tap after it still acts,
    // and only that one is recorded again.
    EXPECT_EQ(rebuilt->replay().bytes(), (Bytes{1, 2, 2, static_cast<uint8_t>(live->hall->lamp->index)}));
}

TEST_F(RoomReplayTest, SpacedPlaybackRunsEachInputOnItsOwnTimer) {
    auto live = freshRoom();
    tap(live->hall->lamp);
    tap(live->hall->note);
    auto rebuilt = freshRoom();
    // With a spacing of 100 ms the first input runs at 100 and the second at 200. The clock is
    // stopped at 150 and 250, midway between them, so that exactly one more input has run each
    // time.
    rebuilt->loadFromReplay(live->replay(), 100);
    EXPECT_FALSE(rebuilt->hall->lampLight->enabled());
    headless.advance(150);
    EXPECT_TRUE(rebuilt->hall->lampLight->enabled());
    EXPECT_TRUE(rebuilt->hall->note->enabled());
    headless.advance(100);
    EXPECT_FALSE(rebuilt->hall->note->enabled());
    EXPECT_EQ(rebuilt->replay().bytes(), live->replay().bytes());
}

TEST_F(RoomReplayTest, SpacedPlaybackGivesTheSoundsAndTheBackButtonBackAfterEachInput) {
    auto live = freshRoom();
    tap(live->hall->drawer);
    tap(live->backButton());
    auto rebuilt = freshRoom();
    rebuilt->loadFromReplay(live->replay(), 100);
    headless.advance(150);
    // Between two timers the player sees the room, so the back button has to match the open drawer
    // already and not just at the end of playback.
    EXPECT_TRUE(rebuilt->backButton()->visible());
    EXPECT_FALSE(rebuilt->soundsDisabled());
    headless.advance(100);
    EXPECT_FALSE(rebuilt->backButton()->visible());
    EXPECT_FALSE(rebuilt->soundsDisabled());
    const size_t soundsBefore = headless.audio().played.size();
    // An ordinary tap after playback must be audible again.
    tap(rebuilt->hall->note);
    EXPECT_GT(headless.audio().played.size(), soundsBefore);
}

TEST_F(RoomReplayTest, ReplayedItemTapsChangeTheSelectionWithTheirMessages) {
    auto live = freshRoom();
    tap(live->hall->note);
    tap(live->hall->drawer);
    tap(live->drawer->hammer);
    // First the note is selected; tapping the hammer moves the selection over to it; a second tap
    // on the hammer clears it.
    for (const auto& item : {live->items->note, live->items->hammer, live->items->hammer}) tap(item);

    auto rebuilt = freshRoom();
    escapes_test::GameplayMessages messages(*rebuilt->inventory());
    rebuilt->loadFromReplay(live->replay());
    Lines selection;
    for (const std::string& message : messages.take()) {
        // Keeps messages that do not start with the add prefix, because taking the two items
        // reports as well.
        if (message.rfind("Inventory.add.", 0) != 0) selection.push_back(message);
    }
    EXPECT_EQ(selection, (Lines{"Inventory.select.note", "Inventory.swap.note.hammer", "Inventory.deselect.hammer"}));
    EXPECT_EQ(rebuilt->inventory()->selectedItem(), nullptr);
    EXPECT_EQ(rebuilt->replay().bytes(), live->replay().bytes());
}

TEST_F(RoomReplayTest, HeaderOnlyStreamReplaysNothingAndSyncsTheBackButton) {
    auto room = freshRoom();
    // Sounds are off before playback starts, so playback must restore this earlier state and not
    // simply switch them on.
    room->setSoundsDisabled(true);
    // Pushing the scene directly also records nothing, so the stream is still a bare header and
    // playback is not refused.
    room->sceneStack()->push(room->drawer);  // no sync while sounds are off
    ASSERT_FALSE(room->backButton()->visible());
    room->loadFromReplay(ByteArray(Bytes{1, 2}));
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2}));
    // The button is brought up to date at the end of playback even though no record ran.
    EXPECT_TRUE(room->backButton()->visible());
    EXPECT_TRUE(room->soundsDisabled());
    EXPECT_TRUE(Transition::enabled);
}

TEST_F(RoomReplayTest, TapRecordedByTwoWiringsReplaysBothOnceAndIgnoresTheSecondEntry) {
    // The first wiring refuses (no note held); the second holds and hides the sprite.
    auto wire = [](BlocksRoom& room) {
        room.actionUse(room.hall->background, [] {}, room.predicateInInventory(room.items->note));
        room.actionRemove(room.hall->background, nullptr);
    };
    auto live = freshRoom();
    wire(*live);
    tap(live->hall->background);
    const auto background = static_cast<uint8_t>(live->hall->background->index);
    // One tap, two equal records: a wiring records the tap even when its predicate refuses.
    ASSERT_EQ(live->replay().bytes(), (Bytes{1, 2, 2, background, 2, background}));

    auto rebuilt = freshRoom();
    wire(*rebuilt);
    escapes_test::GameplayMessages messages(*rebuilt);
    rebuilt->loadFromReplay(live->replay());
    EXPECT_TRUE(traces.empty());
    // Replaying the first record taps the sprite, which runs both wirings: two used messages, then
    // the hide. The second record meets a hidden sprite and adds neither a message nor a failure
    // trace. Acting on it would repeat these lines and make the new stream longer than the old
    // one.
    EXPECT_EQ(messages.take(), (Lines{"BlocksHall.background.used.emptyHanded",
                                      "BlocksHall.background.used.emptyHanded", "BlocksHall.background.hide"}));
    EXPECT_FALSE(rebuilt->hall->background->enabled());
    EXPECT_EQ(rebuilt->replay().bytes(), live->replay().bytes());
}

}  // namespace
