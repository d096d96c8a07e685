/*
 * Delivers the guide's lines by language key and checks the text shown, the completion and the
 * messages raised. The language set up for each test has one key that exists both bare and
 * numbered, and a numbered run with a hole in it, so the result tells which entry the lookup took.
 * A click on the guide moves a run on to its next line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayMessages.h"
#include "escapes/Actor.h"
#include "escapes/Room.h"
#include "language/Language.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using Lines = std::vector<std::string>;

class RoomDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // There is no gap_3, so a run over gap ends after Two, and Four is not reached.
        Language::shared().addLanguage("English",
                                       "both: Itself\nboth_1: Numbered\n"
                                       "gap_1: One\ngap_2: Two\ngap_4: Four\n");
        Language::shared().setActiveLanguage("English");
        headless.stage().addChild(room);
    }

    platform::headless::HeadlessPlatform headless;
    // Members are initialised in the order declared: the platform, the room, then the collector,
    // which needs the room to exist.
    std::shared_ptr<Room> room = std::make_shared<Room>(std::make_shared<EmptyPackage>(), 1, true);
    escapes_test::GameplayMessages messages{*room};
};

TEST_F(RoomDialogueTest, KeyItselfWinsOverNumberedLines) {
    room->actionActorDeliverLines("both", false)();
    EXPECT_EQ(room->actor()->line(), "Itself");
    EXPECT_EQ(messages.take(), (Lines{"actor.show", "actor.used.both"}));
}

TEST_F(RoomDialogueTest, NumberedLinesEndAtTheFirstGapAndTheLastTakesTheCallersSettings) {
    Lines order;
    room->actionActorDeliverLines("gap", false, [&] { order.push_back("onComplete"); })();
    EXPECT_EQ(room->actor()->line(), "One");
    // A line with another one behind it waits for a tap, and its used message is held back until
    // then.
    EXPECT_TRUE(room->actor()->tapToContinue());
    EXPECT_EQ(messages.take(), Lines{"actor.show"});
    room->actor()->simulateClick();
    EXPECT_EQ(room->actor()->line(), "Two");
    EXPECT_EQ(order, Lines{"onComplete"});
    // The second line completes first: its used message comes before the first's.
    EXPECT_EQ(messages.take(), (Lines{"actor.used.gap_2", "actor.used.gap_1"}));
    EXPECT_EQ(room->replay().bytes(), (std::vector<uint8_t>{1, 2, 1}));
}

TEST_F(RoomDialogueTest, MissingKeyShowsTheLanguagesMissingLineText) {
    int completed = 0;
    room->actionActorDeliverLines("absent", false, [&completed] { ++completed; })();
    // The error text serves as a language key itself, and the used message carries it in place of
    // the absent key.
    EXPECT_EQ(room->actor()->line(), Language::shared().getText("[Error] Line not found: absent"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(messages.take(), (Lines{"actor.show", "actor.used.[Error] Line not found: absent"}));
}

TEST_F(RoomDialogueTest, GuideIsAnnouncedOnlyBeforeItsFirstLine) {
    room->actionActorDeliverLines("both", false)();
    room->actionActorDeliverLines("both", false)();
    const Lines raised = messages.take();
    // Counted instead of compared whole, because the two deliveries raise other messages besides.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "actor.show"), 1);
}

}  // namespace
