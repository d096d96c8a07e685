/*
 * Exercises the conditions a room puts in front of its actions, with most weight on those that
 * consume the inventory item they test. Each test starts from a new BlocksRoom on the headless
 * stage with the hammer and the key already carried. It usually selects an item, runs a predicate
 * directly or through a tap, and then reads the inventory back. What matters is the order of
 * effects: a predicate may change the inventory while it is being evaluated, so what runs after it
 * sees the changed state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlocksRoom.h"
#include "GameplayMessages.h"
#include "escapes/Inventory.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using escapes_test::BlocksRoom;
using escapes_test::tap;
using Lines = std::vector<std::string>;

class RoomPredicatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        room = std::make_shared<BlocksRoom>();
        headless.stage().addChild(room);
        inventory().addItem(room->items->hammer, false);
        inventory().addItem(room->items->key, false);
    }
    Inventory& inventory() { return *room->inventory(); }
    void select(const InteractiveSpritePtr& item) { inventory().setSelectedItem(item); }

    // Declared before the room, so the platform exists when SetUp builds the room and is destroyed
    // only after the fixture lets go of it.
    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<BlocksRoom> room;
};

TEST_F(RoomPredicatesTest, ItemPredicateUsesTheSelectedItemUpOnlyWhenItHolds) {
    const auto& items = *room->items;
    select(items.key);
    EXPECT_FALSE(room->predicateItem(items.hammer)());
    EXPECT_EQ(inventory().selectedItem(), items.key);
    // Created after the refused check, so the list below covers the successful call alone: one
    // removal and no separate message for the lost selection.
    escapes_test::GameplayMessages messages(inventory());
    EXPECT_TRUE(room->predicateItem(items.key)());
    EXPECT_FALSE(inventory().hasItem(items.key));
    EXPECT_EQ(inventory().selectedItem(), nullptr);
    EXPECT_EQ(messages.take(), Lines{"Inventory.remove.key"});
}

TEST_F(RoomPredicatesTest, ConsumedItemStaysUsedUpWhenALaterPredicateFails) {
    select(room->items->hammer);
    auto flag = room->createStateBoolean(false);
    // The hammer is consumed before the flag is looked at, and a later failure does not roll that
    // back. Put a consuming predicate last if the item must survive a refusal.
    EXPECT_FALSE(room->predicateAnd({room->predicateItem(room->items->hammer), room->predicateEnabled(flag)})());
    EXPECT_FALSE(inventory().hasItem(room->items->hammer));
}

TEST_F(RoomPredicatesTest, ConsumedItemIsNoLongerSelectedForTheSpritesNextWiring) {
    int second = 0;
    room->changeEnabledState(room->hall->lampLight, true, false);
    room->actionUse(room->hall->lampLight, nullptr, room->predicateItem(room->items->key));
    // Both wirings answer the same tap. The first uses the key up, so this one finds nothing
    // selected and the counter stays at 0.
    room->actionUse(room->hall->lampLight, [&second] { ++second; }, room->predicateItemMultiUse(room->items->key));
    select(room->items->key);
    tap(room->hall->lampLight);
    EXPECT_EQ(second, 0);
}

TEST_F(RoomPredicatesTest, SelectionAndInventoryPredicates) {
    const auto& items = *room->items;
    select(items.hammer);
    struct Case {
        const char* what;
        Room::Predicate predicate;
        bool holds;
    };
    // The empty lists fix the conventions: none-of and and hold for nothing, any-of does not. A
    // null predicate counts as holding, so an action wired without a condition runs.
    for (const Case& c : {Case{"multi use of the selection", room->predicateItemMultiUse(items.hammer), true},
                          Case{"not the selection", room->predicateNotItem(items.key), true},
                          Case{"none of no items", room->predicateNoneOfItems({}), true},
                          Case{"none of, selection among them", room->predicateNoneOfItems({items.key, items.hammer}), false},
                          Case{"in inventory, not selected", room->predicateInInventory(items.key), true},
                          Case{"not in inventory", room->predicateNotInInventory(items.note), true},
                          Case{"any of no items", room->predicateAnyOfItems({}), false},
                          Case{"and of nothing", room->predicateAnd({}), true},
                          Case{"correct flag unset", room->predicateCorrect(room->hall->lamp), false},
                          Case{"missing predicate", nullptr, true}}) {
        EXPECT_EQ(BlocksRoom::evaluatePredicate(c.predicate), c.holds) << c.what;
    }
    // No case above may use up or deselect the hammer, although the multi-use predicate held for
    // it.
    EXPECT_EQ(inventory().selectedItem(), items.hammer);
}

TEST_F(RoomPredicatesTest, AnyOfItemsUsesUpTheSelectedOne) {
    select(room->items->key);
    // The hammer is listed first and is also carried, yet only the selected key is taken.
    EXPECT_TRUE(room->predicateAnyOfItems({room->items->hammer, room->items->key})());
    EXPECT_FALSE(inventory().hasItem(room->items->key));
    EXPECT_TRUE(inventory().hasItem(room->items->hammer));
}

TEST_F(RoomPredicatesTest, MultipleHoldsOnlyWhileEveryElementPassesWhenAsked) {
    const auto& h = *room->hall;
    // The elements are checked again at each call, not when the predicate is built, so the same
    // object answers differently once the light is shown.
    auto allHidden = room->predicateMultiple({h.boxOpen, h.lampLight, h.doorOpen},
                                             [this](const auto& element) { return room->predicateDisabled(element); });
    EXPECT_TRUE(allHidden());
    room->changeEnabledState(h.lampLight, true, false);
    EXPECT_FALSE(allHidden());
}

TEST_F(RoomPredicatesTest, AndStopsAtTheFirstFailure) {
    select(room->items->hammer);
    // With the failing check first, the consuming one is not reached and the hammer stays.
    EXPECT_FALSE(room->predicateAnd({[] { return false; }, room->predicateItem(room->items->hammer)})());
    EXPECT_TRUE(inventory().hasItem(room->items->hammer));
}

TEST_F(RoomPredicatesTest, SeriesSelectionFollowsTheSeries) {
    const auto& h = *room->hall;
    auto series = std::make_shared<Series>("Lights", std::vector<InteractiveSpritePtr>{h.lamp, h.lampLight});
    auto onLight = room->predicateSeriesSelection(series, h.lampLight);
    EXPECT_FALSE(onLight());
    // The series starts on the lamp, its first entry, so a single step reaches the light.
    series->next(*room);
    EXPECT_TRUE(onLight());
}

}  // namespace
