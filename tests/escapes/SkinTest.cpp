/*
 * Tests how Skin matches hook patterns against display paths and when it runs the registered
 * hooks. The fixture builds a small tree off the stage and registers four hooks that write to one
 * shared list, so a test reads the order and number of hook runs from that list. The tests differ
 * mainly in whether attach comes before or after the root joins the stage, since that order
 * decides when the tree is scanned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Skin.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using Paths = std::vector<std::string>;

platform::SpritePtr named(const std::string& name) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setName(name);
    return sprite;
}

class SkinTest : public ::testing::Test {
protected:
    // #room holds #back and #sceneStack, which holds container.
    SkinTest() : room(named("#room")), back(named("#back")), stack(named("#sceneStack")) {
        room->addChild(back);
        room->addChild(stack);
        stack->addChild(named("container"));
        for (const char* pattern : {".#back", ".#sceneStack", "container", ".#room"}) {
            // The pattern is captured as a pointer, which stays valid because it points to a
            // string literal.
            skin.registerHook(pattern, [this, pattern](const platform::DisplayObjectPtr& object) {
                hooked.push_back(std::string(pattern) + " " + object->name());
            });
        }
    }

    // Declared first so that it is built before the sprites and the skin and destroyed after them.
    platform::headless::HeadlessPlatform headless;
    platform::SpritePtr room, back, stack;
    Skin skin;
    Paths hooked;
};

TEST(SkinPathTest, PatternMatchesOnlyWhereItFirstOccursAtTheEnd) {
    struct Case {
        const char* path;
        const char* pattern;
        bool matches;
    };
    // In ".#room.#back.#back" the pattern first occurs at position 6 and ends at 12, short of the
    // path's length of 18, so it fails although the path also ends with it.
    for (const Case& c : {Case{".#room.#back", ".#back", true}, Case{".#room.#backdrop", ".#back", false},
                          Case{".#room.#back.#back", ".#back", false}, Case{".#room.a.#marker", "#marker", true},
                          Case{".#room.a.b#marker", "#marker", true}, Case{".#room", ".#room.#back", false}}) {
        EXPECT_EQ(Skin::pathMatches(c.path, c.pattern), c.matches) << c.path << " / " << c.pattern;
    }
}

TEST_F(SkinTest, AttachOffTheStageDressesNothingUntilTheRootJoinsTheStage) {
    skin.attach(room);
    EXPECT_TRUE(hooked.empty());
    headless.stage().addChild(room);
    EXPECT_EQ(hooked, (Paths{".#room #room", ".#back #back", ".#sceneStack #sceneStack", "container container"}));
}

TEST_F(SkinTest, AttachOnTheStageScansAtOnce) {
    headless.stage().addChild(room);
    skin.attach(room);
    EXPECT_EQ(hooked.size(), 4u);
}

TEST_F(SkinTest, RefreshRunsTheRememberedHooksAgainOnTheStageOrNot) {
    headless.stage().addChild(room);
    skin.attach(room);
    hooked.clear();
    headless.stage().removeChild(room.get());
    skin.refresh();
    // Sorting leaves the order of the refresh open and checks just which hooks ran and how often.
    std::sort(hooked.begin(), hooked.end());
    EXPECT_EQ(hooked, (Paths{".#back #back", ".#room #room", ".#sceneStack #sceneStack", "container container"}));
}

TEST_F(SkinTest, DetachForgetsTheRootAndTheHooksApplied) {
    headless.stage().addChild(room);
    skin.attach(room);
    skin.detach();
    hooked.clear();
    skin.refresh();
    // Leaving and rejoining the stage would start a new scan if the skin still listened to the
    // root.
    headless.stage().removeChild(room.get());
    headless.stage().addChild(room);
    EXPECT_TRUE(hooked.empty());
    EXPECT_EQ(skin.root(), nullptr);
}

TEST_F(SkinTest, ReplacedHookRunsInsteadOfTheOldOne) {
    skin.registerHook(".#back", [this](const platform::DisplayObjectPtr&) { hooked.push_back("new"); });
    headless.stage().addChild(room);
    skin.attach(room);
    EXPECT_EQ(std::count(hooked.begin(), hooked.end(), "new"), 1);
    EXPECT_EQ(std::count(hooked.begin(), hooked.end(), ".#back #back"), 0);
}

}  // namespace
