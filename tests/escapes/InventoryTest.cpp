/*
 * Checks the Inventory through what a player's taps and a room's code cause: the gameplay
 * messages, the selection, the triggers and combinations, and the layout and animation of the
 * items. Messages raised on the inventory gather in messages_ until a test takes them, and
 * callbacks write into calls_, so both the content and the order of events can be compared. Since
 * take() also empties the list, tests call it to drop the messages of their preparation. Animation
 * runs on the headless clock, which moves when a test advances it.
 */
#include "escapes/Inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/FixtureItems.h"
#include "core/Configuration.h"
#include "escapes/GameplayMessages.h"
#include "escapes/events/InventoryEvent.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

using escapes_test::GameplayMessages;
using Messages = std::vector<std::string>;

class InventoryTest : public ::testing::Test {
protected:
    // With lowCostAnimation off, added items appear at once without a blink, which keeps the
    // selection tests free of timing. The tests of the blink switch it on themselves, and TearDown
    // leaves it on.
    void SetUp() override {
        Transition::enabled = true;
        Configuration::lowCostAnimation = false;
    }
    void TearDown() override {
        Configuration::lowCostAnimation = true;
        platform::setTraceSink({});
    }

    // Sends the touch straight to the item, past the stage's hit testing, so the inventory needn't
    // be on the stage. One touch down counts as a whole tap.
    static void tap(const InteractiveSpritePtr& item) {
        platform::TouchEvent down(platform::TouchEvent::TOUCH_DOWN, {0, 0});
        item->dispatchEvent(down);
    }

    static InteractiveSpritePtr namedItem(const std::string& name) {
        auto item = std::make_shared<InteractiveSprite>();
        item->setName(name);
        return item;
    }

    // An item with a 40 x 30 picture, so that it can take the blink overlay.
    static InteractiveSpritePtr pictureItem() {
        auto item = namedItem("picture");
        auto picture = std::make_shared<platform::BitmapData>(40, 30, false, 0xFF806040);
        item->addChild(std::make_shared<platform::Bitmap>(picture));
        return item;
    }

    // Puts key, hammer and note into slots 1, 2 and 3 and drops their add messages, so that a
    // test's first take() starts with its own actions.
    void addAll() {
        for (const auto& item : {key(), hammer(), note()}) inventory_->addItem(item, false);
        messages_.take();
    }

    // Which of the six highlight pairs are on, slot 1 first.
    std::vector<bool> highlights() const {
        std::vector<bool> on;
        for (size_t i = 0; i < 6; ++i) {
            const bool background = inventory_->view().selectedItemBackgroundCollection[i]->enabled();
            // The two halves of a slot's highlight must agree, so one flag per slot is enough for
            // the callers.
            EXPECT_EQ(background, inventory_->view().selectedItemForegroundCollection[i]->enabled());
            on.push_back(background);
        }
        return on;
    }

    const InteractiveSpritePtr& key() const { return items_->key; }
    const InteractiveSpritePtr& hammer() const { return items_->hammer; }
    const InteractiveSpritePtr& note() const { return items_->note; }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<FixtureItems> items_ = std::make_shared<FixtureItems>();
    std::shared_ptr<Inventory> inventory_ = std::make_shared<Inventory>();
    // Must follow inventory_: it is built from a reference to it, and its destructor, which runs
    // first, removes its listener from the inventory.
    GameplayMessages messages_{*inventory_};
    std::vector<std::string> calls_;
};

}  // namespace

TEST_F(InventoryTest, IsNamedForTheSkinAndShowsItsView) {
    EXPECT_EQ(inventory_->name(), "#inventory");
    ASSERT_EQ(inventory_->numChildren(), 1);
    EXPECT_EQ(inventory_->getChildAt(0).get(), &inventory_->view());
    // The container itself takes no touches but lets its children take them, so the cells stay
    // tappable.
    EXPECT_FALSE(inventory_->view().container->mouseEnabled());
    EXPECT_TRUE(inventory_->view().container->mouseChildren());
    EXPECT_EQ(inventory_->selectedItem(), nullptr);
}

TEST_F(InventoryTest, AddedItemsSitInCellsDownTheStrip) {
    for (const auto& item : {key(), hammer(), note()}) inventory_->addItem(item, false);
    EXPECT_EQ(messages_.take(), (Messages{"Inventory.add.key", "Inventory.add.hammer", "Inventory.add.note"}));
    // The first slot is at 119 and each further one 84 lower: 119, 203, 287.
    const std::vector<double> slotY = {119, 203, 287};
    for (size_t i = 0; i < 3; ++i) {
        const InteractiveSpritePtr& item = inventory_->items()[i];
        const auto* cell = item->parent();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->name(), "#item");
        EXPECT_EQ(cell->parent(), inventory_->view().container.get());
        // The item's hit area is its cell, so a touch anywhere on the cell's shape counts for the
        // item, however small its picture.
        EXPECT_EQ(item->hitArea().get(), cell);
        EXPECT_DOUBLE_EQ(cell->y(), slotY[i]);
        EXPECT_DOUBLE_EQ(cell->x(), 0);
        EXPECT_FALSE(item->mouseChildren());
        EXPECT_DOUBLE_EQ(item->alpha(), 1);
    }
    EXPECT_TRUE(inventory_->hasItem(hammer()));
}

TEST_F(InventoryTest, SeventhItemSitsAt623AndIsSelectableWithoutHighlight) {
    std::vector<InteractiveSpritePtr> held;
    for (int i = 1; i <= 7; ++i) {
        held.push_back(namedItem("item" + std::to_string(i)));
        inventory_->addItem(held.back(), false);
    }
    // The step of 84 simply goes on past the sixth slot: 119 + 6 * 84 = 623. The view has six
    // highlight pairs, so a seventh item can be selected but lights none.
    EXPECT_DOUBLE_EQ(held[6]->parent()->y(), 623);
    tap(held[6]);
    EXPECT_EQ(inventory_->selectedItem(), held[6]);
    EXPECT_EQ(highlights(), std::vector<bool>(6, false));
}

TEST_F(InventoryTest, RemovingTheFirstOfThreeMovesTheOthersUpAndTheHighlightFollows) {
    addAll();
    tap(hammer());
    EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false, false, false, false}));
    // Owning the cell keeps it alive after the removal, so the checks below compare a valid object
    // and not a dangling pointer.
    const auto keyCell = key()->parent()->sharedFromThis();
    inventory_->removeItem(key());
    EXPECT_EQ(messages_.take(), (Messages{"Inventory.select.hammer", "Inventory.remove.key"}));
    EXPECT_DOUBLE_EQ(hammer()->parent()->y(), 119);
    EXPECT_DOUBLE_EQ(note()->parent()->y(), 203);
    // The highlight belongs to the slot and not to the item: hammer moves from slot 2 to slot 1,
    // so the first pair goes on and the second off.
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_FALSE(inventory_->view().container->contains(keyCell.get()));
    EXPECT_NE(key()->hitArea(), keyCell);
    EXPECT_FALSE(inventory_->hasItem(key()));
}

TEST_F(InventoryTest, RemovingAnItemThatIsNotHeldIsTracedAndChangesNothing) {
    inventory_->addItem(key(), false);
    messages_.take();
    std::vector<std::string> traced;
    platform::setTraceSink([&traced](const std::string& line) { traced.push_back(line); });
    inventory_->removeItem(hammer());
    EXPECT_EQ(traced, Messages{"removeItem(item). Item doesn't exist."});
    EXPECT_TRUE(messages_.take().empty());
    EXPECT_EQ(inventory_->items().size(), 1u);
}

TEST_F(InventoryTest, ItemClickedComesFirstBeforeTheSelectionChanges) {
    addAll();
    std::vector<std::string> seen;
    // ITEM_CLICKED goes out while the old selection still stands, so a listener sees the state
    // before the tap; here nothing is selected yet.
    platform::EventListener onClicked([&](platform::Event& event) {
        auto& clicked = static_cast<InventoryEvent&>(event);
        seen.push_back(clicked.item->name() + (inventory_->selectedItem() ? " while selected" : " before selection"));
    });
    inventory_->addEventListener(InventoryEvent::ITEM_CLICKED, onClicked);
    tap(key());
    EXPECT_EQ(seen, Messages{"key before selection"});
}

TEST_F(InventoryTest, SelectionMessagesOfTaps) {
    addAll();
    inventory_->defineTrigger(key(), nullptr, [this] { calls_.push_back("key off"); });
    tap(key());
    EXPECT_EQ(messages_.take(), Messages{"Inventory.select.key"});
    EXPECT_EQ(inventory_->selectedItem(), key());
    // Going from one item to another raises a single swap message in place of a deselect and a
    // select. Key's deactivate runs because hammer has no trigger of its own.
    tap(hammer());
    EXPECT_EQ(messages_.take(), Messages{"Inventory.swap.key.hammer"});
    EXPECT_EQ(inventory_->selectedItem(), hammer());
    EXPECT_EQ(calls_, Messages{"key off"});
    tap(hammer());
    EXPECT_EQ(messages_.take(), Messages{"Inventory.deselect.hammer"});
    EXPECT_EQ(inventory_->selectedItem(), nullptr);
}

TEST_F(InventoryTest, TappingTheSelectedItemAgainRunsItsDeactivate) {
    addAll();
    inventory_->defineTrigger(key(), [this] { calls_.push_back("key on"); }, [this] { calls_.push_back("key off"); });
    tap(key());
    tap(key());
    EXPECT_EQ(messages_.take(), (Messages{"Inventory.select.key", "Inventory.deselect.key"}));
    EXPECT_EQ(calls_, (Messages{"key on", "key off"}));
}

TEST_F(InventoryTest, OnlyTheNewItemsTriggerRunsWhenBothHaveOne) {
    addAll();
    inventory_->defineTrigger(key(), nullptr, [this] { calls_.push_back("key off"); });
    inventory_->defineTrigger(hammer(), [this] { calls_.push_back("hammer on"); }, nullptr);
    tap(key());
    tap(hammer());
    // As hammer has a trigger, key's deactivate is skipped. A trigger can't count on its
    // deactivate running whenever its item loses the selection.
    EXPECT_EQ(calls_, Messages{"hammer on"});
}

namespace {

// One order of tapping the two parts, with the full sequence expected from the second tap on;
// "callback" marks where the combination's own action runs.
struct CombinationCase {
    const char* name;
    bool hammerFirst;
    Messages messages;
};

class InventoryCombinationTest : public InventoryTest, public ::testing::WithParamInterface<CombinationCase> {};

}  // namespace

TEST_P(InventoryCombinationTest, EitherOrderMakesTheResultAndDropsTheSelection) {
    const CombinationCase& c = GetParam();
    inventory_->addItem(key(), false);
    inventory_->addItem(hammer(), false);
    auto tool = namedItem("tool");
    GameplayMessages* messages = &messages_;
    // Moves the messages raised so far into calls_ before adding its mark, so that messages and
    // callback end up in one list in their true order. Those raised after the callback are added
    // below.
    inventory_->defineCombination(key(), hammer(), tool, [this, messages] {
        for (const auto& message : messages->take()) calls_.push_back(message);
        calls_.push_back("callback");
    });
    tap(c.hammerFirst ? hammer() : key());
    messages_.take();
    tap(c.hammerFirst ? key() : hammer());
    for (const auto& message : messages_.take()) calls_.push_back(message);
    // The parts are removed in the order of the definition, key before hammer, whichever was
    // tapped first; the deselect message names the item tapped first.
    EXPECT_EQ(calls_, c.messages);
    EXPECT_EQ(inventory_->selectedItem(), nullptr);
    EXPECT_EQ(inventory_->items(), std::vector<InteractiveSpritePtr>{tool});
}

INSTANTIATE_TEST_SUITE_P(
    Orders, InventoryCombinationTest,
    ::testing::Values(CombinationCase{"KeyThenHammer",
                                      false,
                                      {"Inventory.remove.key", "Inventory.remove.hammer", "Inventory.add.tool",
                                       "callback", "Inventory.deselect.key"}},
                      CombinationCase{"HammerThenKey",
                                      true,
                                      {"Inventory.remove.key", "Inventory.remove.hammer", "Inventory.add.tool",
                                       "callback", "Inventory.deselect.hammer"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, CombinationWinsOverTriggers) {
    addAll();
    inventory_->defineTrigger(hammer(), [this] { calls_.push_back("hammer on"); }, nullptr);
    inventory_->defineTrigger(key(), nullptr, [this] { calls_.push_back("key off"); });
    inventory_->defineCombination(key(), hammer(), namedItem("tool"));
    tap(key());
    calls_.clear();
    tap(hammer());
    // Neither hammer's activate nor key's deactivate runs when the pair combines.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(inventory_->items().back()->name(), "tool");
}

TEST_F(InventoryTest, SelectingFromCodeRaisesNoSelectionMessageButApplies) {
    addAll();
    inventory_->defineTrigger(note(), [this] { calls_.push_back("note on"); }, nullptr);
    inventory_->setSelectedItem(note());
    EXPECT_TRUE(messages_.take().empty());
    EXPECT_EQ(calls_, Messages{"note on"});
    EXPECT_EQ(inventory_->selectedItem(), note());
    inventory_->defineCombination(key(), hammer(), namedItem("tool"));
    // Leaving note for key and then choosing hammer completes the pair just as taps would. The
    // combination's remove and add messages still come, but no select, swap or deselect.
    inventory_->setSelectedItem(key());
    inventory_->setSelectedItem(hammer());
    EXPECT_EQ(messages_.take(), (Messages{"Inventory.remove.key", "Inventory.remove.hammer", "Inventory.add.tool"}));
}

TEST_F(InventoryTest, RemovingTheSelectedItemClearsTheSelectionWithoutASelectionMessage) {
    addAll();
    tap(key());
    messages_.take();
    inventory_->removeItem(key());
    // The removal clears the selection silently; listeners that follow the selection by messages
    // get only the remove.
    EXPECT_EQ(messages_.take(), Messages{"Inventory.remove.key"});
    EXPECT_EQ(inventory_->selectedItem(), nullptr);
    EXPECT_EQ(highlights(), std::vector<bool>(6, false));
}

TEST_F(InventoryTest, OpeningACloseUpItemDeselectsThePreviousItem) {
    addAll();
    // The trigger takes its own item out while that item is being selected. The selection
    // therefore ends empty, and the tap is reported as a deselect of key and not as a swap from
    // key to note.
    inventory_->defineTrigger(note(), [this] { inventory_->removeItem(note()); }, nullptr);
    tap(key());
    messages_.take();
    tap(note());
    EXPECT_EQ(messages_.take(), (Messages{"Inventory.remove.note", "Inventory.deselect.key"}));
    EXPECT_EQ(inventory_->selectedItem(), nullptr);
    // An item put back goes to the end of the strip, here the third slot, at 287.
    inventory_->addItem(note(), false);
    EXPECT_EQ(inventory_->items().back(), note());
    EXPECT_DOUBLE_EQ(note()->parent()->y(), 119 + 2 * 84);
}

TEST_F(InventoryTest, HighlightsFadeWithTheSelection) {
    addAll();
    tap(note());
    const auto& background = inventory_->view().selectedItemBackgroundCollection[2];
    EXPECT_TRUE(background->enabled());
    // The enabled state changes at once and the fade follows it, so logic may read enabled without
    // waiting for the animation.
    EXPECT_DOUBLE_EQ(background->alpha(), 0);
    headless_.advance(550);
    EXPECT_DOUBLE_EQ(background->alpha(), 1);
}

TEST_F(InventoryTest, WithLowCostAnimationOffAnAddedItemIsShownAtOnceWithoutOverlay) {
    auto item = pictureItem();
    inventory_->addItem(item, true);
    EXPECT_DOUBLE_EQ(item->alpha(), 1);
    EXPECT_EQ(item->numChildren(), 1);
}

TEST_F(InventoryTest, ItemTakenFromTheSceneShowsUpAfterHalfASecondWithOneHaloBehindIt) {
    Configuration::lowCostAnimation = true;
    auto item = pictureItem();
    inventory_->addItem(item, true);
    EXPECT_EQ(messages_.take(), Messages{"Inventory.add.picture"});
    // The item stays hidden at 450 ms and is fully shown at 550, by which time the halo has been
    // added as a second child.
    headless_.advance(450);
    EXPECT_DOUBLE_EQ(item->alpha(), 0);
    headless_.advance(100);
    EXPECT_DOUBLE_EQ(item->alpha(), 1);
    ASSERT_EQ(item->numChildren(), 2);
    // Behind the picture, which stays as it is: the item's shape in one warm colour, larger than the item.
    const auto overlay = std::dynamic_pointer_cast<platform::Bitmap>(item->getChildAt(0));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->bitmapData()->width(), 40);
    // The halo's data is as large as the picture, 40 wide, so its greater width on screen comes
    // from scaling.
    EXPECT_GT(overlay->width(), 40);
    EXPECT_EQ(overlay->bitmapData()->getPixel32(20, 15), 0xffffd65au);
    headless_.advance(400);
    EXPECT_GT(overlay->alpha(), 0.5);
    // 1400 ms after the add the halo has been removed again, leaving the picture as the only
    // child.
    headless_.advance(450);
    EXPECT_EQ(item->numChildren(), 1);
}

TEST_F(InventoryTest, ItemAddedFromCodeFadesInBeforeItsBlink) {
    Configuration::lowCostAnimation = true;
    auto item = pictureItem();
    inventory_->addItem(item, false);
    // Without the scene flag the item is already half visible at 250 ms instead of hidden, and the
    // halo has to wait until this fade is over.
    headless_.advance(250);
    EXPECT_GT(item->alpha(), 0);
    EXPECT_LT(item->alpha(), 1);
    EXPECT_EQ(item->numChildren(), 1);
    headless_.advance(300);
    EXPECT_EQ(item->numChildren(), 2);
}

TEST_F(InventoryTest, ItemWithoutPictureGetsNoOverlay) {
    Configuration::lowCostAnimation = true;
    inventory_->addItem(key(), true);
    // 600 ms is past the 550 at which an item with a picture already carries its halo.
    headless_.advance(600);
    EXPECT_DOUBLE_EQ(key()->alpha(), 1);
    EXPECT_EQ(key()->numChildren(), 1);
}

TEST_F(InventoryTest, PressOnAnItemsCellReachesTheItem) {
    headless_.stage().addChild(inventory_);
    addAll();
    // The skin's invisible tap rectangle of the second slot.
    auto& cell = static_cast<platform::Sprite&>(*hammer()->parent());
    // The fill has no opacity but still gives the cell a shape that hit testing finds.
    cell.graphics().beginFill(0x44FFFF, 0);
    cell.graphics().drawRect(0, 0, 100, 84);
    // The centre of the second cell: half of 100 across, and 203 + 84 / 2 = 245 down. Unlike
    // tap(), this goes through the stage and so checks the way from the cell to its item.
    headless_.stage().injectTouchDown({50, 203 + 42});
    EXPECT_EQ(messages_.take(), Messages{"Inventory.select.hammer"});
}
