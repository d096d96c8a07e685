/*
 * Keeps the collected items, their cells on the strip and the current selection in step. Adding
 * and removing change the parallel lists items_ and cells_ together, then placeCells and
 * syncSelectionVisibility bring the display in line. A tap passes through onItemTapped to
 * setSelectedItem, which may run a combination or trigger callback. A combination calls back into
 * removeItem and addItem, and removeItem may enter setSelectedItem again, so state can change
 * during any such callback; what is needed afterwards is copied beforehand or looked up anew.
 */
#include "escapes/Inventory.h"

#include <algorithm>
#include <cmath>

#include "core/Configuration.h"
#include "escapes/events/GameplayEvent.h"
#include "escapes/events/InventoryEvent.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/events/TouchEvent.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// Both highlight collections of the view are indexed up to this count without a check, so they
// need at least this many entries. An item at position 6 or beyond can be selected but lights no
// slot.
constexpr size_t HIGHLIGHTED_SLOTS = 6;
// The halo: the item's shape in a warm light, a fifth larger than the item.
constexpr double HALO_RED = 255, HALO_GREEN = 214, HALO_BLUE = 90;
constexpr double HALO_SCALE = 1.2;

// A halo of the item's own shape that flashes once behind it; none for an
// item without a visible size. It lies behind the picture so that the
// picture stays readable: a brightened copy over it washes light pictures
// out to white.
void blink(const InteractiveSpritePtr& item) {
    // An item from the scene is still at alpha 0 here, because its route only waits; this is what
    // makes it appear.
    item->setAlpha(1);
    const platform::Rectangle bounds = item->localBounds();
    // Rounded up so that a fractional edge is not cut off: a width of 40.2 needs 41 pixels.
    const int width = static_cast<int>(std::ceil(bounds.width));
    const int height = static_cast<int>(std::ceil(bounds.height));
    if (width <= 0 || height <= 0) return;
    auto data = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    platform::ColorTransform halo;
    // Zero multipliers drop the picture's own colours and the offsets put the halo colour in their
    // place. Alpha is not changed, which preserves the item's outline.
    halo.redMultiplier = halo.greenMultiplier = halo.blueMultiplier = 0;
    halo.redOffset = HALO_RED;
    halo.greenOffset = HALO_GREEN;
    halo.blueOffset = HALO_BLUE;
    platform::Matrix shift;
    // Moves the drawn content to the bitmap's corner: with bounds starting at -5, a shift of 5
    // brings that edge to 0.
    shift.tx = -bounds.x;
    shift.ty = -bounds.y;
    data->draw(*item, shift, halo);
    auto overlay = std::make_shared<platform::Bitmap>(data, true);
    overlay->setScaleX(HALO_SCALE);
    overlay->setScaleY(HALO_SCALE);
    // Centres the enlarged halo on the item: a width of 50 grows to 60, so the halo starts 5
    // further left.
    overlay->setX(bounds.x - bounds.width * (HALO_SCALE - 1) / 2);
    overlay->setY(bounds.y - bounds.height * (HALO_SCALE - 1) / 2);
    overlay->setAlpha(0);
    item->addChildAt(overlay, 0);
    std::weak_ptr<platform::Bitmap> weakOverlay = overlay;
    Transition::blink(overlay, Duration::itemPickupBlink(), {{"alpha", 1.0}}, 1, [weakOverlay] {
        if (auto done = weakOverlay.lock()) done->removeFromParent();
    });
}

}  // namespace

Inventory::Inventory() : view_(std::make_shared<InventoryView>()) {
    setName("#inventory");
    // The container itself takes no taps, but the cells inside it still can.
    view_->container->setMouseEnabled(false);
    view_->container->setMouseChildren(true);
    addChild(view_);
}

void Inventory::addItem(const InteractiveSpritePtr& item, bool fromScene) {
    // The cell goes into the display first, so that the skin dresses it before it holds the item.
    auto cell = std::make_shared<platform::Sprite>();
    cell->setName("#item");
    view_->container->addChild(cell);
    cell->addChild(item);
    item->setMouseChildren(false);
    // The whole cell becomes the touch area, so a tap beside a small picture still counts.
    item->setHitArea(cell);
    // One listener serves all items. It is made on the first add because weak_from_this is empty
    // in the constructor, before a shared_ptr owns the inventory.
    if (!itemTapListener_) {
        std::weak_ptr<platform::DisplayObject> self = weak_from_this();
        itemTapListener_ = platform::EventListener([self](platform::Event& event) {
            auto inventory = std::static_pointer_cast<Inventory>(self.lock());
            if (inventory) inventory->onItemTapped(dynamic_cast<InteractiveSprite*>(event.currentTarget()));
        });
    }
    item->addEventListener(platform::TouchEvent::TOUCH_DOWN, itemTapListener_);
    showWithBlink(item, fromScene);
    items_.push_back(item);
    cells_.push_back(cell);
    placeCells();
    syncSelectionVisibility();
    dispatchMessage("Inventory.add." + item->name());
}

void Inventory::removeItem(const InteractiveSpritePtr& item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (!item || found == items_.end()) {
        platform::trace("removeItem(item). Item doesn't exist.");
        return;
    }
    // Deselecting comes first, so the item's deactivate callback runs while the item is still in
    // the list.
    if (item == selectedItem_) setSelectedItem(nullptr);
    // The deselection runs level code, which may have changed the list.
    const auto held = std::find(items_.begin(), items_.end(), item);
    if (held == items_.end()) return;
    const auto position = held - items_.begin();
    // Replaces the cell as touch area, so that the item no longer refers to a cell that has left
    // the strip.
    item->setHitArea(std::make_shared<platform::Sprite>());
    view_->container->removeChild(cells_[position]);
    items_.erase(items_.begin() + position);
    cells_.erase(cells_.begin() + position);
    placeCells();
    syncSelectionVisibility();
    dispatchMessage("Inventory.remove." + item->name());
}

void Inventory::setSelectedItem(const InteractiveSpritePtr& item) {
    const InteractiveSpritePtr previous = selectedItem_;
    // Selecting the selected item again counts as selecting nothing.
    const InteractiveSpritePtr next = item == previous ? nullptr : item;
    const Combination* combination = findCombination(next, previous);
    // The callbacks are copied before one runs: level code may define further combinations or
    // triggers, and a growing vector would leave these pointers dangling.
    const std::function<void()> combine = combination ? combination->action : nullptr;
    const Trigger* nextTrigger = findTrigger(next);
    const std::function<void()> activate = nextTrigger ? nextTrigger->activate : nullptr;
    const Trigger* previousTrigger = findTrigger(previous);
    const std::function<void()> deactivate = previousTrigger ? previousTrigger->deactivate : nullptr;
    // Set before the callbacks so that they see the new selection, and so that removeItem can
    // clear it during a combination.
    selectedItem_ = next;
    // At most one callback runs. Going from X to Y, both with triggers, activates Y without
    // deactivating X. After a combination nothing stays selected, even if its callback selected
    // something.
    if (combination) {
        combine();
        selectedItem_ = nullptr;
    } else if (nextTrigger) {
        Utility::execute(activate);
    } else if (previousTrigger) {
        Utility::execute(deactivate);
    }
    syncSelectionVisibility();
}

bool Inventory::hasItem(const InteractiveSpritePtr& item) const {
    return item && std::find(items_.begin(), items_.end(), item) != items_.end();
}

void Inventory::defineCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                                  const InteractiveSpritePtr& resultItem, std::function<void()> callback) {
    // The action is kept by this inventory, so it cannot outlive it.
    auto action = [this, itemA, itemB, resultItem, callback = std::move(callback)] {
        removeItem(itemA);
        // A null itemB is only traced here, which lets one-item combinations share this action.
        removeItem(itemB);
        addItem(resultItem, false);
        Utility::execute(callback);
    };
    combinations_.push_back({itemA, itemB, std::move(action)});
}

void Inventory::defineTrigger(const InteractiveSpritePtr& item, std::function<void()> activate,
                              std::function<void()> deactivate) {
    triggers_.push_back({item, std::move(activate), std::move(deactivate)});
}

void Inventory::onItemTapped(const InteractiveSprite* tapped) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [tapped](const auto& item) { return item.get() == tapped; });
    // The pointer is only compared, so a null one or an item no longer held ends here.
    if (found == items_.end()) return;
    // Holds its own reference, as listeners of the click event may change items_.
    const InteractiveSpritePtr item = *found;
    InventoryEvent clicked(InventoryEvent::ITEM_CLICKED, item);
    dispatchEvent(clicked);
    const InteractiveSpritePtr previous = selectedItem_;
    setSelectedItem(item);
    // Reads the selection as the callbacks left it. With A selected, a tap on B reports a swap; if
    // the two combine, the selection is empty and the message is a deselect of A. A one-item
    // combination from an empty selection sends neither.
    const InteractiveSpritePtr& selected = selectedItem_;
    if (previous && selected) {
        dispatchMessage("Inventory.swap." + previous->name() + "." + selected->name());
    } else if (previous) {
        dispatchMessage("Inventory.deselect." + previous->name());
    } else if (selected) {
        dispatchMessage("Inventory.select." + selected->name());
    }
}

const Inventory::Combination* Inventory::findCombination(const InteractiveSpritePtr& n,
                                                         const InteractiveSpritePtr& p) const {
    // The first match in definition order wins. A pair matches in either order of selection, while
    // a one-item combination looks only at the new item, whatever was selected before.
    for (const Combination& combination : combinations_) {
        const bool oneItem = !combination.itemB && n && combination.itemA == n;
        const bool pair = combination.itemB && ((combination.itemA == n && combination.itemB == p) ||
                                                (combination.itemA == p && combination.itemB == n));
        if (oneItem || pair) return &combination;
    }
    return nullptr;
}

const Inventory::Trigger* Inventory::findTrigger(const InteractiveSpritePtr& item) const {
    if (!item) return nullptr;
    for (const Trigger& trigger : triggers_) {
        if (trigger.item == item) return &trigger;
    }
    return nullptr;
}

void Inventory::showWithBlink(const InteractiveSpritePtr& item, bool fromScene) {
    item->setAlpha(0);
    // Held weakly, so a waiting blink does not keep a discarded item alive.
    std::weak_ptr<InteractiveSprite> weakItem = item;
    auto startBlink = [weakItem] {
        if (auto shown = weakItem.lock()) blink(shown);
    };
    if (fromScene) {
        // Shows up when the room's flying copy arrives.
        Transition::delay(Duration::itemPickup(), startBlink);
    } else {
        // The fade lasts as long as the other branch waits, so the blink starts after the same
        // time either way.
        Transition::to(item, Duration::itemPickup(), {{"alpha", 1.0}}, startBlink);
    }
}

void Inventory::placeCells() {
    for (size_t i = 0; i < cells_.size(); ++i) {
        cells_[i]->setX(0);
        // With a height of 80 and an offset of 10, slot 2 would lie at 170. Recomputing every cell
        // closes the gap that a removal leaves.
        cells_[i]->setY(static_cast<double>(i) * Configuration::itemHeight + Configuration::itemStartOffset);
    }
}

void Inventory::syncSelectionVisibility() {
    for (size_t i = 0; i < HIGHLIGHTED_SLOTS; ++i) {
        // Held items are not null, since addItem dereferences them, so an empty selection lights
        // no slot.
        const bool on = i < items_.size() && items_[i] == selectedItem_;
        view_->selectedItemBackgroundCollection[i]->setEnabled(on);
        view_->selectedItemForegroundCollection[i]->setEnabled(on);
    }
}

void Inventory::dispatchMessage(const std::string& message) {
    GameplayEvent event(message);
    dispatchEvent(event);
}
