#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "escapes/objects/InventoryView.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

// The strip of collected items. Display name "#inventory"; its only child is
// the InventoryView, whose "container" holds one "#item" cell per item, the
// item at position i in slot i. A tap on an item raises "itemClicked"
// (InventoryEvent) first and then changes the selection; the inventory raises
// its gameplay messages ("Inventory.add.", ".remove.", ".select.",
// ".deselect.", ".swap.") on itself.
class Inventory : public platform::Sprite {
public:
    Inventory();

    // Appends the item in a new cell. fromScene: the item shows up with its
    // blink after the taken copy's flight; otherwise it fades in first.
    void addItem(const InteractiveSpritePtr& item, bool fromScene = true);
    // Takes a held item out (clearing the selection when it was selected);
    // an item not held is traced and ignored.
    void removeItem(const InteractiveSpritePtr& item);

    const InteractiveSpritePtr& selectedItem() const { return selectedItem_; }
    // Applies the selection rule: the selected item again drops the
    // selection; a matching combination, else the new item's trigger, else
    // the old item's trigger runs. Raises no selection message.
    void setSelectedItem(const InteractiveSpritePtr& item);

    bool hasItem(const InteractiveSpritePtr& item) const;
    const std::vector<InteractiveSpritePtr>& items() const { return items_; }

    // itemB may be null: then selecting itemA alone makes resultItem.
    void defineCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                           const InteractiveSpritePtr& resultItem, std::function<void()> callback = {});
    // Either callback may be empty.
    void defineTrigger(const InteractiveSpritePtr& item, std::function<void()> activate,
                       std::function<void()> deactivate);

    InventoryView& view() { return *view_; }

private:
    struct Combination {
        InteractiveSpritePtr itemA;
        InteractiveSpritePtr itemB;
        std::function<void()> action;
    };
    struct Trigger {
        InteractiveSpritePtr item;
        std::function<void()> activate;
        std::function<void()> deactivate;
    };

    void onItemTapped(const InteractiveSprite* tapped);
    const Combination* findCombination(const InteractiveSpritePtr& n, const InteractiveSpritePtr& p) const;
    const Trigger* findTrigger(const InteractiveSpritePtr& item) const;
    void showWithBlink(const InteractiveSpritePtr& item, bool fromScene);
    void placeCells();
    void syncSelectionVisibility();
    void dispatchMessage(const std::string& message);

    std::shared_ptr<InventoryView> view_;
    std::vector<InteractiveSpritePtr> items_;
    std::vector<platform::SpritePtr> cells_;  // cells_[i] holds items_[i]
    InteractiveSpritePtr selectedItem_;
    std::vector<Combination> combinations_;
    std::vector<Trigger> triggers_;
    platform::EventListener itemTapListener_;
};
