/*
 * Assembles the largest of these levels, a trail of item recipes and puzzle views that ends with a
 * repaired kite, and starts in the main view. The trail runs from the lava through the hub to the
 * treasure room, then back to the hub for the water and on to the final view. Along the way a cog
 * is copied by moulding and casting so that the bridge can be lowered. Two puzzles are built here
 * by hand: the sword's slot puzzle from toggles, and the lever-and-button lock in
 * customActionRotationSequence, whose progress lives in RotationSequenceState.
 */
#include "game/levels/RoomSpecial1/RoomSpecial1.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "content/levels/RoomSpecial1/RoomSpecial1DoorLock.h"
#include "content/levels/RoomSpecial1/RoomSpecial1DoorSwap.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Final.h"
#include "content/levels/RoomSpecial1/RoomSpecial1GearsBridge.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Hub.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Items.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Kite.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Main.h"
#include "content/levels/RoomSpecial1/RoomSpecial1RotationHint.h"
#include "content/levels/RoomSpecial1/RoomSpecial1RotationLock.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Shield.h"
#include "content/levels/RoomSpecial1/RoomSpecial1SwordPuzzle.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Treasure.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Underwater.h"
#include "content/levels/RoomSpecial1/RoomSpecial1WallSide.h"
#include "content/levels/RoomSpecial1/SoundsRoomSpecial1.h"
#include "sounds/SoundsCommon.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// Shared memory of one rotation lock, used by the handlers of its buttons. The position of a
// switch in switchElements picks the rotator at the same position in rotatingElements, so the two
// lists must be in the same order.
struct RotationSequenceState {
    Room::Sprites buttons;
    Room::Sprites rotatingElements;
    Room::Flippables switchElements;
    std::vector<int> sequence;
    // The latest presses, oldest first, never longer than the sequence once a press has been
    // handled. Each entry stores the button and the switch together as one number.
    std::vector<int> lastIndicies;
    bool solved = false;

    // The first enabled switch, -1 when none is.
    int currentSwitchElement() const {
        for (size_t s = 0; s < switchElements.size(); ++s)
            if (switchElements[s]->enabled()) return static_cast<int>(s);
        // The press handler turns this into a negative entry, which no sequence of non-negative
        // numbers can match, and leaves the rotators still.
        return -1;
    }
};

}  // namespace

RoomSpecial1::RoomSpecial1(std::shared_ptr<IPackage> packageBacking, int seed)
    : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoomSpecial1>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<RoomSpecial1Items>();
    const auto main = createScene<RoomSpecial1Main>();
    const auto doorLock = createScene<RoomSpecial1DoorLock>();
    const auto doorSwap = createScene<RoomSpecial1DoorSwap>();
    const auto final = createScene<RoomSpecial1Final>();
    const auto gearsBridge = createScene<RoomSpecial1GearsBridge>();
    const auto hub = createScene<RoomSpecial1Hub>();
    const auto kite = createScene<RoomSpecial1Kite>();
    const auto rotationHint = createScene<RoomSpecial1RotationHint>();
    const auto rotationLock = createScene<RoomSpecial1RotationLock>();
    const auto shield = createScene<RoomSpecial1Shield>();
    const auto swordPuzzle = createScene<RoomSpecial1SwordPuzzle>();
    const auto treasure = createScene<RoomSpecial1Treasure>();
    const auto underwater = createScene<RoomSpecial1Underwater>();
    const auto wallSide = createScene<RoomSpecial1WallSide>();

    actionShowZoom(items->note, rotationHint);
    actionCombination(items->thread, items->pin, items->needleAndThread);
    // The mould is pressed from the cog, which stays to be cast beside.
    actionCombination(items->cog, items->clay, items->mold, actionAddItem(items->cog));
    actionCombination(items->mold, items->bucket, items->moldBucket);
    // The first cog was handed back when the mould was made. It is removed here because the
    // finished pair, cogs, now stands for both.
    actionCombination(items->newCog, items->chisel, items->cogs, actionRemoveItem(items->cog));
    actionShowZoom(items->kiteFrame, kite);
    actionCombination(items->leather, items->knife, items->leatherCut);

    actionMove(main->wallSide, wallSide);
    actionTake(main->shovel, items->shovel);
    // The stone makes two things available at once: the spot to dig, which leads to the door, and
    // the lava that fills the mould.
    actionFlip(main->lava, main->stonePlaced, predicateItem(items->stone), actionToggle({main->dig, main->lavaFiller}));
    actionFlip(main->dig, main->doorBurned, predicateItem(items->shovel));
    actionMove(main->doorOpen, hub);
    actionMove(main->doorBurned, doorLock);
    actionTake(main->lavaFiller, items->moldBucketLava, predicateItem(items->moldBucket));

    actionCombinationLock(doorLock->lockCollection, doorLock->lockCollection_sCollection,
                          actionMultiple({actionToggle({main->doorBurned, main->doorOpen}), actionPopScene()}));

    actionSwapInteraction(doorSwap->swap_sliceCollection, doorSwap->marker, {}, actionToggle({doorSwap->keyHole}));
    // The null target leaves nothing in the keyhole's place. The pop returns to the treasure view,
    // where the two door sprites swap, so the door now leads to the final view and no longer to
    // this puzzle.
    actionFlip(doorSwap->keyHole, nullptr, predicateItem(items->key),
               actionMultiple({actionPopScene(), actionToggle({treasure->openDoor, treasure->door})}));

    actionTake(final->knife, items->knife);
    actionTake(final->kiteFrame, items->kiteFrame);
    actionExit(final->exit, predicateItem(items->kiteFixed));

    actionTake(gearsBridge->cog, items->cog);
    actionTake(gearsBridge->clay, items->clay);
    actionUse(gearsBridge->placeCogs,
              actionMultiple({actionPopScene(), actionToggle({hub->bridgeDown, hub->bridgeUp})}),
              predicateItem(items->cogs));

    actionMove(hub->bridgeDown, treasure);
    actionMove(hub->bridgeUp, gearsBridge);
    // The sword is held back until the shield puzzle has swapped shieldUp for shieldDown.
    actionTake(hub->sword, items->sword, predicateEnabled(hub->shieldDown));
    actionTake(hub->bucket, items->bucket);
    actionMove(hub->rotationSequence, rotationLock);
    actionMove(hub->shieldUp, shield, {}, true);
    actionMove(hub->waterDrained, underwater);
    // The water is a tool here: using the lava-filled mould on it gives the new cog.
    actionTake(hub->water, items->newCog, predicateItem(items->moldBucketLava));

    const Flippables ties(kite->tieCollection.begin(), kite->tieCollection.end());
    const Flippables tied(kite->tiedCollection.begin(), kite->tiedCollection.end());
    // Laying the leather on the frame brings up the ties, so sewing cannot start before it.
    actionFlip(kite->frame, kite->leather, predicateItem(items->leatherCut), actionToggle(ties));
    // The pop first: it gives the frame back to the inventory, where it is removed.
    const Action checkIfCorrect =
        actionMultiple({actionPopScene(), actionRemoveItem(items->kiteFrame), actionAddItem(items->kiteFixed),
                        actionRemoveItem(items->needleAndThread)},
                       predicateMultiple(tied, [this](const auto& each) { return predicateEnabled(each); }));
    // Every tie runs the same check after its flip, and the check passes when the last tied sprite
    // is enabled, whatever the order. The needle stays selected from tie to tie, which is why the
    // check has to remove it at the end.
    for (size_t i = 0; i < kite->tieCollection.size(); ++i)
        actionFlip(kite->tieCollection[i], kite->tiedCollection[i], predicateItemMultiUse(items->needleAndThread),
                   checkIfCorrect);

    actionTake(rotationLock->chisel, items->chisel);
    actionFlip(rotationLock->placeLever, rotationLock->leverBig, predicateItem(items->lever));
    // The lever flips back and forth between its two positions without limit. Whichever sprite is
    // enabled tells the lock below which of the two rotators a button turns.
    actionFlip(rotationLock->leverBig, rotationLock->leverSmall);
    actionFlip(rotationLock->leverSmall, rotationLock->leverBig);
    customActionRotationSequence(rotationLock->buttonCollection, {rotationLock->rotatorBig, rotationLock->rotatorSmall},
                                 {rotationLock->leverBig, rotationLock->leverSmall}, {2, 1, 6, 7, 4, 0}, {},
                                 actionToggle({rotationLock->key, rotationLock->keySlot}));
    actionTake(rotationLock->key, items->key);

    actionRotationInteraction(shield->rotatorCollection, 4, {},
                              actionMultiple({actionPopScene(), actionToggle({hub->shieldUp, hub->shieldDown})}));

    // Lights out: each button turns a set of slots over; all A faces solve it.
    const auto slots = [&swordPuzzle](std::initializer_list<int> numbers) {
        // Slot numbers count from 1 and the collections from 0, hence k - 1. Both faces of a slot
        // are listed, so one toggle hides the visible face and shows the other: {1, 2} yields
        // A[0], B[0], A[1], B[1].
        Flippables faces;
        for (int k : numbers) {
            faces.push_back(swordPuzzle->slotACollection[k - 1]);
            faces.push_back(swordPuzzle->slotBCollection[k - 1]);
        }
        return faces;
    };
    const Flippables slotA(swordPuzzle->slotACollection.begin(), swordPuzzle->slotACollection.end());
    const Flippables slotB(swordPuzzle->slotBCollection.begin(), swordPuzzle->slotBCollection.end());
    // Runs after every button press and acts when all A faces are enabled. It then toggles the
    // buttons and the reset away and brings up the place for the sword.
    const Action swordSolved = actionToggle(
        {swordPuzzle->placeSword, swordPuzzle->reset, swordPuzzle->button1, swordPuzzle->button2, swordPuzzle->button3,
         swordPuzzle->button4, swordPuzzle->button5},
        predicateMultiple(slotA, [this](const auto& each) { return predicateEnabled(each); }));
    // The slots turn before the check, so the check sees the new faces. Starting from all B,
    // buttons 2 and 3 solve it in either order: they turn slots 2, 4, 1 and 3, 6, 5, which is each
    // of the six once.
    actionUse(swordPuzzle->button1, actionMultiple({actionToggle(slots({1, 2})), swordSolved}));
    actionUse(swordPuzzle->button2, actionMultiple({actionToggle(slots({2, 4, 1})), swordSolved}));
    actionUse(swordPuzzle->button3, actionMultiple({actionToggle(slots({3, 6, 5})), swordSolved}));
    actionUse(swordPuzzle->button4, actionMultiple({actionToggle(slots({4, 6, 2})), swordSolved}));
    actionUse(swordPuzzle->button5, actionMultiple({actionToggle(slots({5, 2})), swordSolved}));
    // Enable and disable set fixed states where a toggle would depend on the current faces, so the
    // reset reaches all B from every position.
    actionUse(swordPuzzle->reset, actionMultiple({actionEnable(slotB), actionDisable(slotA)}));
    // The placed sword drains the water in the hub, which opens the way to the underwater view and
    // its leather and thread.
    actionFlip(swordPuzzle->placeSword, swordPuzzle->sword, predicateItem(items->sword),
               actionToggle({hub->waterDrained}));

    actionTake(treasure->pin, items->pin);
    actionTake(treasure->note, items->note);
    actionMove(treasure->altar, swordPuzzle);
    actionMove(treasure->door, doorSwap);
    actionMove(treasure->openDoor, final);
    actionTake(treasure->lever, items->lever);

    actionTake(underwater->leather, items->leather);
    actionFlip(underwater->desk, underwater->trayOpen, {}, actionToggle({underwater->thread}));
    actionTake(underwater->thread, items->thread);

    // Two presses move the stone through its stages, and the third takes it.
    actionFlip(wallSide->stone1, wallSide->stone2);
    actionFlip(wallSide->stone2, wallSide->stone3);
    actionTake(wallSide->stone3, items->stone);

    startRoom(main);
}

// Makes a lock from buttons that each turn the rotator chosen by the current switch. Each press is
// recorded as button + switch * number of buttons, and the lock opens when the latest presses
// equal the sequence. With four buttons, for example, 6 would mean button 2 under switch 1, since
// 2 + 1 * 4 = 6. Adding or removing a button therefore changes the meaning of every entry above
// the first switch's range.
void RoomSpecial1::customActionRotationSequence(const Sprites& buttons, const Sprites& rotatingElements,
                                                const Flippables& switchElements, std::vector<int> sequence,
                                                Predicate predicate, Action onComplete) {
    auto state = keepBlockState<RotationSequenceState>();
    state->buttons = buttons;
    state->rotatingElements = rotatingElements;
    state->switchElements = switchElements;
    state->sequence = std::move(sequence);
    // The handlers capture this bare pointer and run long after the method returns, so they rely
    // on keepBlockState holding the state for them.
    RotationSequenceState* puzzle = state.get();
    const int turns = static_cast<int>(buttons.size());
    // Dividing as a double keeps the fraction: seven buttons give about 51.43 degrees per step,
    // not 51. Without buttons the loop below does not run and the value is unused.
    const double rotationDelta = 360.0 / turns;
    for (int b = 0; b < turns; ++b) {
        const auto press = [puzzle, b, turns, rotationDelta, onComplete] {
            const int s = puzzle->currentSwitchElement();
            auto& window = puzzle->lastIndicies;
            window.push_back(b + s * turns);
            // Dropping the oldest press makes this a sliding window, so a false start needs no
            // reset. With the sequence 2, 1, 6, 7, 4, 0, entering 5 first and then the right six
            // still solves it, because the 5 falls out.
            if (window.size() > puzzle->sequence.size()) window.erase(window.begin());
            if (s >= 0 && static_cast<size_t>(s) < puzzle->rotatingElements.size()) {
                const InteractiveSpritePtr& rotator = puzzle->rotatingElements[static_cast<size_t>(s)];
                // A turn still running from an earlier press is stopped first, so two animations
                // do not pull at the same rotation. The target is an absolute angle, so pressing
                // the same button twice leaves the rotator where it is.
                Transition::stop(rotator);
                Transition::to(rotator, Duration::puzzleRotation(), {{"rotation", b * rotationDelta}});
            }
            // This test comes after the turn, so the solving press still moves its rotator. A
            // window shorter than the sequence cannot be equal to it, so early presses end here.
            if (puzzle->solved || window != puzzle->sequence) return;
            // Set before the completion action, so a press arriving from then on is refused by the
            // condition given to actionUse.
            puzzle->solved = true;
            for (const auto& button : puzzle->buttons) switchOffForTouch(button);
            // The switches are held as IFlippable, which need not be sprites, so those that fail
            // the cast are skipped. Switching them off keeps the lever from moving after the lock
            // is solved.
            for (const auto& element : puzzle->switchElements)
                if (const auto sprite = std::dynamic_pointer_cast<InteractiveSprite>(element)) switchOffForTouch(sprite);
            Utility::execute(onComplete);
        };
        // The condition is evaluated anew at each press, and a solved lock refuses before the
        // caller's predicate is asked.
        actionUse(buttons[static_cast<size_t>(b)], press,
                  [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
}
