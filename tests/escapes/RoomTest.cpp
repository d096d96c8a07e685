/*
 * Drives a Room through touches, direct calls and simulated time on a headless platform, and
 * checks what comes out: the order of its messages, its replay bytes, the sounds played and the
 * state of its parts. Typically a test takes a room from startedRoom(), attaches record() and
 * sends touches with tapAt(), then compares the log with an exact list. Others build a plain Room
 * over CountedDocument types, whose size and name suit the case. A started room already holds the
 * replay bytes 1, 2, so expectations count from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fixtures/FixtureCloseup.h"
#include "tests/fixtures/FixtureItems.h"
#include "tests/fixtures/FixtureMain.h"
#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/StateBoolean.h"
#include "escapes/events/ActorEvent.h"
#include "escapes/events/GameplayEvent.h"
#include "escapes/objects/SoundLogs.h"
#include "escapes/objects/ZoomRecord.h"
#include "export/ExporterSupport.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/events/TouchEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sounds/SoundsCommon.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// A room of the three fixture documents; the tests wire it themselves.
class FixtureTestRoom : public Room {
public:
    explicit FixtureTestRoom(std::shared_ptr<IPackage> package = std::make_shared<EmptyPackage>())
        : Room(std::move(package), 1, true) {
        // The order of registration decides the document byte in a replay: a tap in main is
        // written as 2 and one in items as 4. Reordering these calls would change the bytes the
        // tests expect.
        main = createScene<FixtureMain>();
        closeup = createScene<FixtureCloseup>();
        items = createScene<FixtureItems>();
    }
    using Room::assignClickEvent;

    std::shared_ptr<FixtureMain> main;
    std::shared_ptr<FixtureCloseup> closeup;
    std::shared_ptr<FixtureItems> items;
};

// A document of n empty dummies, optionally one shared sprite, counting its updates.
class CountedDocument : public platform::Sprite, public IDocument {
public:
    // The dummies take indices 0 to count - 1 and the shared sprite, if named, takes index count,
    // so it ends the list. With count 2 and "lamp" the objects are object0, object1, lamp.
    CountedDocument(std::string name, int count, const std::string& sharedName = "") {
        // The parameter hides the method of the same name and is moved from here, so the lines
        // below read the name through this->name().
        setName(std::move(name));
        for (int i = 0; i < count; ++i) {
            allObjects.push_back(ExporterSupport::addDummy(this->name(), i, *this, "object" + std::to_string(i)));
        }
        if (!sharedName.empty()) {
            shared = ExporterSupport::addDummy(this->name(), count, *this, sharedName);
            allObjects.push_back(shared);
        }
    }
    const std::string& name() const override { return platform::Sprite::name(); }
    // Without a shared name the pointer stays null, and the result is then an empty list rather
    // than a list holding null.
    std::vector<InteractiveSpritePtr> sharedSprites() const override {
        return shared ? std::vector<InteractiveSpritePtr>{shared} : std::vector<InteractiveSpritePtr>{};
    }
    void update(double time, double dt) override { updates.push_back({time, dt}); }
    // Relies on a shared_ptr already owning the document, so it must not be called from the
    // constructor.
    std::shared_ptr<platform::Sprite> sprite() override {
        return std::static_pointer_cast<platform::Sprite>(sharedFromThis());
    }

    InteractiveSpritePtr shared;
    std::vector<std::pair<double, double>> updates;
};

// The count is part of the type because createScene is given a type and no arguments. Different
// counts also give different names, such as Document255 and Document256. The package is ignored,
// so a null one will do.
template <int Count>
class Document : public CountedDocument {
public:
    explicit Document(std::shared_ptr<IPackage>) : CountedDocument("Document" + std::to_string(Count), Count) {}
};

// A level's own table that also answers the inventory's additions.
class LevelSounds : public ExporterSupportSound {
public:
    // The $ stands for the last part of a message, so "Inventory.add.key" is answered with
    // Level_Add.
    LevelSounds() {
        defineSounds("Inventory.add.$", {"Level_Add"});
        defineSounds("FixtureMain.door.used.$", {"Level_Door"});
    }
};

class RoomTest : public ::testing::Test {
protected:
    // The three bytes are arbitrary sound data; the tests compare names, not content.
    void SetUp() override {
        for (const char* name : {"Common_ItemSelect", "Common_DiamondPickup", "Common_PickUpItem",
                                 "Common_PickUpItem2", "Common_LevelComplete", "Level_Add", "Level_Door"}) {
            platform::SoundLibrary::shared().registerSound(name, {1, 2, 3});
        }
    }
    // Both settings outlive a single test, so they are put back for tests that expect the log off
    // and the group audible.
    void TearDown() override {
        Configuration::debugSoundListEnabled = false;
        platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, 1);
    }

    // The room with its main scene started, on the stage.
    std::shared_ptr<FixtureTestRoom> startedRoom() {
        auto room = std::make_shared<FixtureTestRoom>();
        room->setSoundHandlers({std::make_shared<LevelSounds>(), std::make_shared<SoundsCommon>()});
        room->startRoom(room->main);
        headless.stage().addChild(room);
        return room;
    }

    // Logs messages of the room and its parts, "roomChanged" and the replay's length at each.
    void record(Room& room) {
        platform::EventListener message([this, &room](platform::Event& event) {
            log.push_back(static_cast<GameplayEvent&>(event).message + " @" + std::to_string(room.replay().length()));
        });
        room.addEventListener(GameplayEvent::GAMEPLAY_CHANGE, message, 1);
        room.sceneStack()->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, message, 1);
        room.inventory()->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, message, 1);
        room.addEventListener(Room::ROOM_CHANGED, [this, &room](platform::Event&) {
            log.push_back("roomChanged @" + std::to_string(room.replay().length()));
        });
    }

    Lines playedSounds() {
        Lines names;
        for (const auto& sound : headless.audio().played) names.push_back(sound.name);
        return names;
    }

    // Dispatches straight to the sprite without any hit test, so a disabled or hidden sprite still
    // gets the event and the wiring itself has to turn it down.
    static void tapAt(const InteractiveSpritePtr& sprite) {
        platform::TouchEvent event(platform::TouchEvent::TOUCH_DOWN, {});
        sprite->dispatchEvent(event);
    }

    // As a member it is built before SetUp and outlives the rooms that are local to a test body.
    platform::headless::HeadlessPlatform headless;
    Lines log;
};

TEST_F(RoomTest, TapRaisesMessageThenRecordsThenRoomChangedThenRunsHandler) {
    auto room = startedRoom();
    record(*room);
    room->assignClickEvent(room->main->door, [&] { log.push_back("handler @" + std::to_string(room->replay().length())); });
    tapAt(room->main->door);
    // The message sees the two starting bytes; the tap then adds 2 for the main document and 1 for
    // the door's index, so both later entries see four.
    EXPECT_EQ(log, (Lines{"FixtureMain.door.used.emptyHanded @2", "roomChanged @4", "handler @4"}));
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 2, 1}));
}

TEST_F(RoomTest, TapOnDisabledSpriteIsIgnoredEntirely) {
    auto room = startedRoom();
    record(*room);
    bool ran = false;
    // chestOpen is disabled in a fresh fixture, so neither message, bytes nor handler may follow
    // the tap.
    room->assignClickEvent(room->main->chestOpen, [&] { ran = true; });
    tapAt(room->main->chestOpen);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ran);
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2}));
}

TEST_F(RoomTest, WiringThatHidesTheSpriteSilencesTheLaterWiringsOfTheSameTap) {
    auto room = startedRoom();
    int later = 0;
    // The enabled state is checked anew for each wiring when its turn comes. The first handler
    // disables the chest, so the second wiring neither records nor runs, and a single pair 2, 3 is
    // added.
    room->assignClickEvent(room->main->chestClosed, [&] { room->changeEnabledState(room->main->chestClosed, false); });
    room->assignClickEvent(room->main->chestClosed, [&] { ++later; });
    tapAt(room->main->chestClosed);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 2, 3}));
}

TEST_F(RoomTest, EveryWiringOfAnEnabledSpriteRecordsItsOwnTap) {
    auto room = startedRoom();
    room->assignClickEvent(room->main->chestClosed, [] {});
    room->assignClickEvent(room->main->chestClosed, [] {});
    tapAt(room->main->chestClosed);
    // One touch, two wirings, two pairs: recording belongs to the wiring, not to the touch.
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 2, 3, 2, 3}));
}

TEST_F(RoomTest, RedirectingWiringAnnouncesButRecordsNothing) {
    auto room = startedRoom();
    record(*room);
    // The final true marks the wiring as redirecting: the message and roomChanged are still
    // raised, but the length stays at 2.
    room->assignClickEvent(room->closeup->handle, [] {}, true);
    tapAt(room->closeup->handle);
    EXPECT_EQ(log, (Lines{"FixtureCloseup.handle.used.emptyHanded @2", "roomChanged @2"}));
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2}));
}

TEST_F(RoomTest, UsedMessageNamesTheSelectedItem) {
    auto room = startedRoom();
    // Adding and selecting come before record(), so the first log entry is the tap's own message.
    // Neither call writes to the replay, hence the @2.
    room->inventory()->addItem(room->items->key);
    room->inventory()->setSelectedItem(room->items->key);
    record(*room);
    room->assignClickEvent(room->main->door, [] {});
    tapAt(room->main->door);
    EXPECT_EQ(log.front(), "FixtureMain.door.used.key @2");
}

TEST_F(RoomTest, ItemTapIsRecordedAsItsDocumentAndIndexBeforeTheSelectionChanges) {
    auto room = startedRoom();
    room->inventory()->addItem(room->items->hammer, false);
    record(*room);
    tapAt(room->items->hammer);
    // Unlike a tap on a scene sprite, the item is recorded and roomChanged raised before the
    // inventory's message. The bytes 4, 1 are the third registered document and the hammer's
    // index.
    EXPECT_EQ(log, (Lines{"roomChanged @4", "Inventory.select.hammer @4"}));
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 4, 1}));
}

TEST_F(RoomTest, GuideTapOnAWaitingLineRecordsOne) {
    auto room = startedRoom();
    room->actor()->deliverLine("Hello", true);
    room->actor()->simulateClick();
    // A guide tap is a lone byte 1 without an object index. Document bytes start at 2, so the two
    // can't be confused.
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 1}));
}

TEST_F(RoomTest, WiringASpriteOfAnUnregisteredDocumentFailsLoudly) {
    auto room = startedRoom();
    // Built directly instead of through createScene, so the room has no document byte for it. The
    // error comes at wiring time, before any tap.
    auto stray = std::make_shared<Document<3>>(nullptr);
    EXPECT_THROW(room->assignClickEvent(stray->allObjects[0], [] {}), std::logic_error);
}

TEST_F(RoomTest, TwoDocumentsOfOneNameAreRefused) {
    FixtureTestRoom room;
    // The constructor has already registered a FixtureMain, so this is the second one.
    EXPECT_THROW(room.createScene<FixtureMain>(), std::logic_error);
}

TEST_F(RoomTest, LevelTableAnswersBeforeTheCommonTable) {
    auto room = startedRoom();
    room->inventory()->addItem(room->items->key);
    // The exact list also shows that the search stops at the first answer and a single sound is
    // played.
    EXPECT_EQ(playedSounds(), (Lines{"Level_Add"}));
}

TEST_F(RoomTest, CommonTableAnswersWhatTheLevelTableDoesNot) {
    auto room = startedRoom();
    room->inventory()->addItem(room->items->key);
    // Drops the Level_Add of the line above. The level's table has no pattern for Inventory.select
    // messages, so the tap falls through to the common one.
    headless.audio().played.clear();
    tapAt(room->items->key);
    EXPECT_EQ(playedSounds(), (Lines{"Common_ItemSelect"}));
}

TEST_F(RoomTest, RoomOffTheDisplayOrWithSoundsDisabledPlaysAndLogsNothing) {
    // The log is switched on so that an empty history means the messages were dropped, not that
    // logging was off.
    Configuration::debugSoundListEnabled = true;
    auto room = startedRoom();
    room->setSoundsDisabled(true);
    room->inventory()->addItem(room->items->key);
    room->setSoundsDisabled(false);
    headless.stage().removeChild(room.get());
    room->inventory()->addItem(room->items->hammer);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_TRUE(room->soundLogs()->history().empty());
}

TEST_F(RoomTest, MessagesOffTheDisplayOrWithSoundsDisabledLeaveTheBackButtonAsItWas) {
    auto room = startedRoom();
    room->sceneStack()->push(room->closeup);
    ASSERT_TRUE(room->backButton()->visible());
    // The button is refreshed by the same message handling that is skipped in both situations.
    // After each pop one scene is left, which would normally hide the button, yet it keeps its
    // former state.
    room->setSoundsDisabled(true);
    room->sceneStack()->pop();
    EXPECT_TRUE(room->backButton()->visible()) << "sounds disabled";
    room->setSoundsDisabled(false);
    room->sceneStack()->push(room->closeup);
    headless.stage().removeChild(room.get());
    room->sceneStack()->pop();
    EXPECT_TRUE(room->backButton()->visible()) << "off the display";
}

TEST_F(RoomTest, SilentSoundGroupPlaysNothingButTheLogStillGetsTheMessage) {
    Configuration::debugSoundListEnabled = true;
    auto room = startedRoom();
    // At volume 0 no sound is started at all, while the log receives the message itself, not a
    // sound's name.
    platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, 0);
    room->inventory()->addItem(room->items->key);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(room->soundLogs()->history(), (Lines{"Inventory.add.key"}));
}

TEST_F(RoomTest, BackButtonShowsOnlyOverAnotherSceneWhileEnabledAndNotDisabledByTheTop) {
    auto room = startedRoom();
    const auto& back = room->backButton();
    EXPECT_FALSE(back->visible()) << "one record";
    room->sceneStack()->push(room->closeup);
    EXPECT_TRUE(back->visible()) << "two records";
    room->setBackButtonEnabled(false);
    EXPECT_FALSE(back->visible()) << "switched off";
    room->setBackButtonEnabled(true);
    EXPECT_TRUE(back->visible()) << "switched on again";
    // The closeup has to leave first: pushing the scene that is already on top does nothing, so
    // the new flag would not be taken.
    room->sceneStack()->pop();
    room->sceneStack()->push(room->closeup, false, std::nullopt, {}, true);
    EXPECT_FALSE(back->visible()) << "the top disables it";
}

TEST_F(RoomTest, BackButtonRecordsZeroPopsAndRaisesRoomChanged) {
    auto room = startedRoom();
    room->sceneStack()->push(room->closeup);
    record(*room);
    platform::TouchEvent event(platform::TouchEvent::TOUCH_DOWN, {});
    room->backButton()->dispatchEvent(event);
    // The byte 0 is written before the stack pops, so even the pop message sees length 3. Zero
    // stands alone, with no object index after it.
    EXPECT_EQ(log, (Lines{"SceneStack.pop.FixtureCloseup @3", "roomChanged @3"}));
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 0}));
    EXPECT_FALSE(room->backButton()->visible());
}

TEST_F(RoomTest, DocumentOf256ObjectsStopsTheStartWithTheByteError) {
    // The limit is on the number of objects, not the highest index: 255 are accepted and 256 are
    // refused, although their last index would be 255. The check happens in startRoom, so
    // createScene stays outside the try block.
    Room fits(nullptr, 1);
    fits.startRoom(fits.createScene<Document<255>>());
    Room tooBig(nullptr, 1);
    auto document = tooBig.createScene<Document<256>>();
    try {
        tooBig.startRoom(document);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Too many objects in document (Document256) to save in a byte. Implement VLQ uint saving.");
    }
}

TEST_F(RoomTest, ReplayedTapReachesTheLastObjectOfADocumentAndFailsOneBeyond) {
    std::vector<std::string> traces;
    platform::setTraceSink([&traces](const std::string& line) { traces.push_back(line); });
    struct Case {
        uint8_t index;
        int taps;
        Lines traces;
    };
    // Index 200 is the last of 201 objects and also exceeds 127, so it would turn negative if read
    // as a signed byte. Index 201 is one too far: it is traced, runs no handler and adds nothing
    // to the room's own replay.
    for (const Case& c : {Case{200, 1, {}}, Case{201, 0, {"Replay click has failed"}}}) {
        SCOPED_TRACE(c.index);
        traces.clear();
        Room room(nullptr, 1);
        auto document = room.createScene<Document<201>>();
        int taps = 0;
        room.actionUse(document->allObjects.back(), [&taps] { ++taps; });
        room.startRoom(document);
        room.loadFromReplay(ByteArray(Bytes{1, 2, 2, c.index}));
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(traces, c.traces);
        EXPECT_EQ(room.replay().bytes(), c.taps ? (Bytes{1, 2, 2, 200}) : (Bytes{1, 2}));
    }
    // The sink refers to the local vector, so it must be removed before the test returns.
    platform::setTraceSink({});
}

TEST_F(RoomTest, SharedSpritesOfThreeDocumentsEachFollowTheOtherTwo) {
    // The counts 1, 2 and 3 put the lamp at a different index in each document, so the sprites can
    // be matched by name alone.
    class A : public CountedDocument {
    public:
        explicit A(std::shared_ptr<IPackage>) : CountedDocument("A", 1, "lamp") {}
    };
    class B : public CountedDocument {
    public:
        explicit B(std::shared_ptr<IPackage>) : CountedDocument("B", 2, "lamp") {}
    };
    class C : public CountedDocument {
    public:
        explicit C(std::shared_ptr<IPackage>) : CountedDocument("C", 3, "lamp") {}
    };
    Room room(nullptr, 1);
    const std::vector<std::shared_ptr<CountedDocument>> documents = {room.createScene<A>(), room.createScene<B>(),
                                                                      room.createScene<C>()};
    for (const auto& document : documents) {
        const auto* followers = document->shared->followersInternal();
        ASSERT_NE(followers, nullptr);
        EXPECT_EQ(followers->size(), 2u) << document->name();
    }
}

TEST_F(RoomTest, ChangeEnabledStateAnnouncesOnlyRealChangesOfSprites) {
    auto room = startedRoom();
    record(*room);
    auto flag = std::make_shared<StateBoolean>(false);
    // The door is already enabled, so this first call is silent. The second is a real change and
    // is announced as hide; the third changes a flag that is not a sprite, which happens without a
    // message.
    room->changeEnabledState(room->main->door, true);
    room->changeEnabledState(room->main->door, false, false);
    room->changeEnabledState(flag, true);
    EXPECT_EQ(log, (Lines{"FixtureMain.door.hide @2"}));
    EXPECT_FALSE(room->main->door->enabled());
    EXPECT_TRUE(flag->enabled());
}

TEST_F(RoomTest, FrameUpdateCountsFromTheWholeSecondOfTheFirstFrame) {
    // With the clock at 1.5 s, the first frame falls at about 1.517 s and its whole second is 1,
    // so the first dt is about 0.517 and the one at 2.5 s is 1.5. Here dt is the time since that
    // whole second, not since the previous frame.
    headless.advance(1500);
    Room room(nullptr, 1);
    auto document = room.createScene<Document<1>>();
    headless.advance(1000);
    ASSERT_GE(document->updates.size(), 2u);
    const auto [firstTime, firstDt] = document->updates.front();
    const auto [lastTime, lastDt] = document->updates.back();
    EXPECT_NEAR(firstTime, 1.5 + 1 / 60.0, 1e-6);
    EXPECT_NEAR(firstDt, firstTime - 1, 1e-9);
    EXPECT_NEAR(lastTime, 2.5, 1e-6);
    EXPECT_NEAR(lastDt, lastTime - 1, 1e-9) << "dt counts from the first frame's whole second";
}

TEST_F(RoomTest, DisposeEndsFramesTweensAndParts) {
    auto room = startedRoom();
    auto document = room->createScene<Document<1>>();
    // Starts an animated hide, so that a tween is surely running when the room is disposed.
    room->main->door->changeEnabledState(false, true);
    ASSERT_TRUE(platform::Tween::isTweening(room->main->door.get()));
    room->dispose();
    EXPECT_TRUE(room->wasDisposed());
    EXPECT_FALSE(platform::Tween::isTweening(room->main->door.get()));
    EXPECT_EQ(room->numChildren(), 0);
    EXPECT_EQ(room->inventory(), nullptr);
    const size_t updates = document->updates.size();
    // Long enough for several frames, none of which may reach the document any more.
    headless.advance(100);
    EXPECT_EQ(document->updates.size(), updates);
}

}  // namespace
