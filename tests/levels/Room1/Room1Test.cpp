/*
 * Plays level 1 in process on a headless stage and checks what the room answers: the guide's line,
 * the back button, the scene on top, the inventory, sounds, messages and the replay stream. The
 * fixture keeps a cursor into the shortest play, so a test can run up to a chosen input, slip in
 * inputs of its own and go on from where it stopped. Inputs tap objects directly, even hidden
 * ones, and then advance the headless clock by a wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Actor.h"
#include "escapes/GameplayMessages.h"
#include "escapes/Inventory.h"
#include "escapes/ReplayRoundTrip.h"
#include "escapes/SceneStack.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "fixtures/ContentTestSupport.h"
#include "game/levels/Room1/Room1.h"
#include "language/Language.h"
#include "levels/LevelPlay.h"
#include "levels/Room1/Room1Inputs.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using Bytes = std::vector<uint8_t>;
using escapes_test::GameplayMessages;
using level_test::Lines;

using room1_inputs::object;
using room1_inputs::room1;

// What a resume must bring back: every object, the scene stack, the
// inventory, the guide's line, the diamonds, every hint marker and the back
// button's switch; not the fire's glow, which follows the clock.
Lines rebuiltState(Room1& room) {
    Lines lines = escapes_test::roomSnapshot(room);
    // The space after the name keeps the match to this one sprite.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("Room1Main[6] fire2 "); });
    for (const auto& document : room.scenes()) {
        const auto& sprite = *document->sprite();
        // Markers are found by name among the children of a document's sprite. Several may share
        // the name, so each adds a line of its own.
        for (int i = 0; i < sprite.numChildren(); ++i) {
            const auto child = std::dynamic_pointer_cast<InteractiveSprite>(sprite.getChildAt(i));
            if (child && child->name() == "#marker") {
                lines.push_back(document->name() + " marker " + escapes_test::describe(*child) +
                                " enabled=" + std::to_string(child->enabled()));
            }
        }
    }
    lines.push_back("back button enabled=" + std::to_string(room.backButtonEnabled()));
    return lines;
}

class Room1Test : public ::testing::Test {
protected:
    // The language comes first because the guide has a line as soon as the level starts. Language
    // is shared by the whole process, so setting the full text here also undoes what a test before
    // this one put in its place.
    void SetUp() override {
        useLanguage(level_test::read(platform::files::join(content_test::dataDirectory(), "Text/English.yaml")));
        restart();
    }

    static void useLanguage(const std::string& text) {
        Language::shared().addLanguage("English", text);
        Language::shared().setActiveLanguage("English");
    }

    static std::shared_ptr<Room1> makeRoom() { return std::make_shared<Room1>(std::make_shared<EmptyPackage>(), 1); }

    // A new level on the stage, listened to, at the start of the shortest play.
    void restart() {
        // The listener was made on the old room, so it goes before that room is disposed of and
        // replaced.
        messages.reset();
        // Null on the first call, which comes from SetUp.
        if (room) {
            room->dispose();
            headless.stage().removeChild(room);
        }
        room = makeRoom();
        headless.stage().addChild(room);
        // Made after the room is on the stage, so messages sent before that are not heard.
        messages = std::make_unique<GameplayMessages>(*room);
        cursor = 0;
    }

    // An input of room1_inputs::input, then the wait.
    void input(const std::string& what, int waitMs = 1500) {
        room1_inputs::input(*room, what);
        headless.advance(waitMs);
    }

    static std::vector<std::pair<std::string, int>> shortestPlay() { return room1_inputs::shortestPlay(); }

    // Goes on with the shortest play up to its n-th next input equal to last.
    void playUntil(const std::string& last, int n = 1) {
        // The cursor ends just behind the match, so n counts from there and not from the start of
        // the play. After playUntil("Room1Main.horse"), for example, playUntil("back") stops at
        // the play's second back, as the first lies behind the cursor. Inputs a test makes itself
        // don't move the cursor.
        const auto inputs = shortestPlay();
        while (cursor < inputs.size()) {
            const auto& [each, waitMs] = inputs[cursor++];
            input(each, waitMs);
            if (each == last && --n == 0) return;
        }
        // By now the rest of the play has been made. The failure ends this function only; the
        // calling test goes on.
        FAIL() << "the rest of the shortest play has no " << last;
    }

    // Ignores the cursor and plays from the first input, so it belongs on a fresh room.
    void playToTheExit() {
        for (const auto& [each, waitMs] : shortestPlay()) input(each, waitMs);
    }

    void play(const Lines& inputs) {
        for (const std::string& each : inputs) input(each);
    }

    std::string line(const std::string& key) const { return Language::shared().getText(key); }
    std::string topScene() const { return room->sceneStack()->topScene()->name(); }
    bool shown(const std::string& name) { return object(*room, name)->enabled(); }
    static size_t count(const Lines& messages, const std::string& message) {
        return static_cast<size_t>(std::count(messages.begin(), messages.end(), message));
    }

    // Declared before the room and the messages, so it is built first and destroyed last; the
    // messages go before the room they listen to.
    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<Room1> room;
    std::unique_ptr<GameplayMessages> messages;
    size_t cursor = 0;
};

TEST_F(Room1Test, ShortestPlayFindsDiamondZeroAndFinishesOnce) {
    std::vector<int> found;
    int finished = 0;
    platform::EventListener onFound(
        [&](platform::Event& event) { found.push_back(static_cast<DiamondFoundEvent&>(event).id); });
    // Counted by a listener, as finished() alone would not show a second event.
    platform::EventListener onFinished([&](platform::Event&) { ++finished; });
    room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    room->addEventListener(Room::ROOM_FINISHED, onFinished);
    playToTheExit();
    EXPECT_EQ(found, std::vector<int>{0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(messages->take().back(), "room.exit.roomFinished");
}

// The guide's line and the back button after the input that ends each stage.
TEST_F(Room1Test, GuideAndBackButtonFollowTheStages) {
    struct Stage {
        const char* lastInput;
        int occurrence;
        const char* key;
        bool backButton;
        const char* scene;
    };
    // The occurrence counts from the start of the play. {"Room1Chest.lock4", 3}, for example, is
    // the third tap on the last dial, the one that solves the chest.
    const Stage stages[] = {
        {"actor", 1, "gravemont2Water", false, "Room1Main"},
        {"Room1Main.well", 1, "gravemont2Pickup", false, "Room1Well"},
        {"Room1Well.bucket", 1, "gravemont2Combine", false, "Room1Well"},
        {"Room1Items.bucket", 1, "gravemont2Use", false, "Room1Well"},
        {"Room1Well.well", 1, "gravemont2Horse", true, "Room1Well"},
        {"Room1Main.horse", 1, "gravemont2GiveWater", true, "Room1Horse"},
        {"Room1Horse.putWater", 1, "gravemont2WaterDone", true, "Room1Horse"},
        {"back", 2, "gravemont2Chest", false, "Room1Main"},
        {"Room1Main.chest", 1, "gravemont2ChestLocked", true, "Room1Chest"},
        {"Room1Main.window", 1, "gravemont2ChestLocked", true, "Room1House"},
        {"Room1House.closedWindow", 1, "gravemont2CombinationFound", true, "Room1House"},
        {"Room1Main.chest", 2, "gravemont2EnterCombination", true, "Room1Chest"},
        {"Room1Chest.lock4", 3, "gravemont2ChestDiamond", false, "Room1Chest"},
        {"Room1Chest.diamond", 1, "gravemont2TakeSaddle", false, "Room1Chest"},
        {"Room1Chest.saddle", 1, "gravemont2TakeSaddle", true, "Room1Chest"},
        {"Room1Main.horse", 2, "gravemont2PutSaddle", false, "Room1Horse"},
        {"Room1Horse.horseDown", 1, "gravemont2OutroA", false, "Room1Horse"},
        {"actor", 2, "gravemont2OutroB", false, "Room1Horse"},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(std::string(stage.lastInput) + " #" + std::to_string(stage.occurrence));
        // Each row gets a fresh room, so a failing stage doesn't spoil those after it.
        restart();
        playUntil(stage.lastInput, stage.occurrence);
        EXPECT_EQ(room->actor()->line(), line(stage.key));
        EXPECT_EQ(room->backButton()->visible(), stage.backButton);
        EXPECT_EQ(topScene(), stage.scene);
    }
}

TEST_F(Room1Test, BeforeTheIntroIsTappedTheMainViewIsClosedAndSilent) {
    EXPECT_TRUE(room->actor()->tapToContinue());
    EXPECT_EQ(room->actor()->line(), line("gravemont2Intro"));
    play({"Room1Main.horse", "Room1Main.chest", "Room1Main.window", "Room1Main.well"});
    EXPECT_EQ(topScene(), "Room1Main");
    EXPECT_FALSE(room->backButton()->visible());
    // Taps that lead nowhere are recorded all the same: the last two bytes, 3 and 12, are the
    // closed well's.
    EXPECT_EQ(room->replay().bytes(), (Bytes{1, 2, 3, 5, 3, 8, 3, 10, 3, 12}));
    EXPECT_TRUE(headless.audio().played.empty());
    input("actor");
    ASSERT_FALSE(headless.audio().played.empty());
    // The first sound of the whole level is the click on the guide, so nothing was played before
    // it.
    EXPECT_EQ(headless.audio().played.front().name, "Room1_ActorDialogClick");
}

TEST_F(Room1Test, WellItemsInEitherOrderSpeakCombineAfterTheSecondOnly) {
    for (const Lines& order :
         {Lines{"Room1Well.rope", "Room1Well.bucket"}, Lines{"Room1Well.bucket", "Room1Well.rope"}}) {
        SCOPED_TRACE(order.front());
        restart();
        // Stops before either item is taken, so the test can choose the order itself.
        playUntil("Room1Main.well");
        input(order[0]);
        EXPECT_EQ(room->actor()->line(), line("gravemont2Pickup"));
        input(order[1]);
        EXPECT_EQ(room->actor()->line(), line("gravemont2Combine"));
        const Lines state = rebuiltState(*room);
        // Both hint markers in the inventory must be on, whichever item came first.
        EXPECT_EQ(std::count_if(state.begin(), state.end(),
                                [](const std::string& each) {
                                    return each.starts_with("Room1Items marker") && each.ends_with("enabled=1");
                                }),
                  2);
    }
}

TEST_F(Room1Test, CombiningWorksWithEitherItemSelectedFirst) {
    for (const Lines& order :
         {Lines{"Room1Items.rope", "Room1Items.bucket"}, Lines{"Room1Items.bucket", "Room1Items.rope"}}) {
        SCOPED_TRACE(order.front());
        restart();
        // The rope is taken before the bucket in the shortest play, so both items are in the
        // inventory here.
        playUntil("Room1Well.bucket");
        play(order);
        // Stops the test on an empty inventory, before front() is called on it.
        ASSERT_EQ(room->inventory()->items().size(), 1u);
        EXPECT_EQ(room->inventory()->items().front()->name(), "bucketRope");
        EXPECT_EQ(room->actor()->line(), line("gravemont2Use"));
    }
}

TEST_F(Room1Test, LeavingTheHorseBeforeTheWaterSpeaksTheChestLineOnce) {
    playUntil("Room1Main.horse");
    messages->take();
    // Leaves without giving the water, which already brings the chest line, then returns to where
    // the shortest play stands.
    play({"back", "Room1Main.horse"});
    playUntil("back");
    const Lines said = messages->take();
    EXPECT_EQ(count(said, "actor.used.gravemont2Chest"), 1u);
    // The same back brings the chest line in the plain play. Here that line was used up by the
    // early leave, so the guide stays with the one about the water.
    EXPECT_EQ(room->actor()->line(), line("gravemont2WaterDone"));
    // Between the water and the diamond the horse stays closed.
    input("Room1Main.horse");
    EXPECT_EQ(topScene(), "Room1Main");
}

TEST_F(Room1Test, DialsTurnOnlyOnceTheWindowWasOpenedAndVanishWhenSolved) {
    playUntil("Room1Main.chest");
    // The window is still closed: the dial keeps its first face and no turn is reported.
    input("Room1Chest.lock1");
    EXPECT_TRUE(shown("Room1Chest.lock1_s1"));
    EXPECT_EQ(count(messages->take(), "Combination.next"), 0u);
    playUntil("Room1Chest.lock4", 3);
    EXPECT_FALSE(shown("Room1Chest.lock1"));
    EXPECT_TRUE(shown("Room1Main.chestOpen"));
    input("Room1Chest.lock1");
    // The digits 5 3 4 3 take 5 + 3 + 4 + 3 = 15 turns from the first faces. Neither the tap
    // before the window nor the one after the solve adds to them.
    EXPECT_EQ(count(messages->take(), "Combination.next"), 15u);
}

TEST_F(Room1Test, AfterTheSolveTheSaddleWaitsForTheDiamondAndTheBackButtonForTheSaddle) {
    playUntil("Room1Chest.lock4", 3);
    // Too early: the saddle stays in the chest until the diamond is taken.
    input("Room1Chest.saddle");
    EXPECT_TRUE(shown("Room1Chest.saddle"));
    EXPECT_FALSE(room->backButton()->visible());
    playUntil("Room1Chest.diamond");
    EXPECT_FALSE(room->backButton()->visible());
    playUntil("Room1Chest.saddle");
    EXPECT_TRUE(room->backButton()->visible());
}

TEST_F(Room1Test, FromPutSaddleOnOnlyTheSaddledHorseLeadsOn) {
    // The second visit to the horse, now with the saddle in hand.
    playUntil("Room1Main.horse", 2);
    EXPECT_FALSE(room->backButton()->visible());
    playUntil("Room1Horse.horseDown");
    EXPECT_TRUE(room->actor()->tapToContinue());
    // The guide waits for a tap first, so the saddled horse doesn't end the level yet.
    input("Room1Horse.saddle");
    EXPECT_FALSE(room->finished());
    // This is the play's second tap on the guide; the one on the intro lies behind the cursor.
    playUntil("actor");
    EXPECT_FALSE(room->backButton()->visible());
    playUntil("Room1Horse.saddle");
    EXPECT_TRUE(room->finished());
}

TEST_F(Room1Test, DiamondFoundInAnEarlierGameStillShowsAndMustBeTapped) {
    int found = 0;
    platform::EventListener onFound([&](platform::Event&) { ++found; });
    room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    // Set before any input, as if the diamond came from an earlier game.
    room->markDiamondAsFound(0);
    playUntil("Room1Chest.lock4", 3);
    EXPECT_TRUE(shown("Room1Chest.diamond"));
    input("Room1Chest.saddle");
    EXPECT_TRUE(shown("Room1Chest.saddle"));
    playUntil("Room1Chest.diamond");
    EXPECT_EQ(room->actor()->line(), line("gravemont2TakeSaddle"));
    playUntil("Room1Horse.saddle");
    // The tap still leads on to the saddle, but a diamond already found sends no event again.
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(room->finished());
}

TEST_F(Room1Test, WithoutItsLinesTheTutorialStillRunsToTheExit) {
    // A text with no line in it replaces the one from SetUp. The restart is needed because the
    // room on the stage began with the full text.
    useLanguage("fontSize: 20\n");
    restart();
    // The expected value goes through getText as well, since the guide shows what the language
    // answers for the error text.
    EXPECT_EQ(room->actor()->line(), Language::shared().getText("[Error] Line not found: gravemont2Intro"));
    playToTheExit();
    EXPECT_TRUE(room->finished());
    // The recorded stream must equal that of a play with all lines present, so replays don't
    // depend on the text.
    EXPECT_EQ("replay " + level_test::hexOf(room->replay().bytes()), room1().expectedReplayLine());
}

}  // namespace
