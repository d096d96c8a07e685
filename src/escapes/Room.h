#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "escapes/RoomCore.h"
#include "escapes/SpriteAction.h"
#include "escapes/StateBoolean.h"
#include "escapes/objects/Series.h"
#include "export/IDocument.h"
#include "export/objects/IFlippable.h"
#include "export/objects/InteractiveSprite.h"

// The base of every level class: the room core with the catalogue of
// building blocks that levels are written with, one section per family, each
// family in the file its heading names. A level's constructor sets the sound
// tables, creates its scene documents with createScene, wires its logic with
// these blocks (and blocks of its own, on the core's protected surface) and
// calls startRoom.
//
// A wiring block wires a tap on a sprite now; a function block returns an
// action for other blocks or the level to run. Predicates are asked when the
// block runs, never when it is wired; a missing one holds. Locks and puzzles
// keep their state to themselves; blocks with a pause retract the taps they
// ignore during it, so that playback, where pauses take no time, acts as
// live play did.
class Room : public RoomCore {
public:
    using RoomCore::RoomCore;

    using Flippables = std::vector<std::shared_ptr<IFlippable>>;
    using Sprites = std::vector<InteractiveSpritePtr>;

public:
    // ===== Navigation (RoomNavigation.cpp) =====
    // The scene beneath zooms by 3 onto target's hit area (or target).
    void actionMove(const InteractiveSpritePtr& target, const std::shared_ptr<IDocument>& scene,
                    Predicate predicate = {}, bool transparent = false, Action onComplete = {}, Action onPop = {},
                    bool disablesBackButton = false);
    Action actionPopScene();
    // Selecting item shows zoom over the scene and takes the item out until zoom is popped.
    void actionShowZoom(const InteractiveSpritePtr& item, const std::shared_ptr<IDocument>& zoom, Action onShow = {},
                        Action onHide = {});
    Action actionBackButtonState(bool enabled);
    void actionExit(const InteractiveSpritePtr& target, Predicate predicate = {}, Action onComplete = {},
                    const std::string& exitEvent = ROOM_FINISHED);

public:
    // ===== Items (RoomItems.cpp) =====
    void actionTake(const InteractiveSpritePtr& target, const InteractiveSpritePtr& itemToAdd, Predicate predicate = {},
                    Action onComplete = {});
    Action actionAddItem(const InteractiveSpritePtr& item);
    Action actionRemoveItem(const InteractiveSpritePtr& item, Predicate predicate = {});
    // itemB may be null: selecting itemA alone makes resultItem.
    void actionCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                           const InteractiveSpritePtr& resultItem, Action onCombine = {});

public:
    // ===== Taps on the scene (RoomInteraction.cpp) =====
    // actionUse is the base of moves, exits, locks and puzzles.
    void actionUse(const InteractiveSpritePtr& area, SpriteAction action, Predicate predicate = {},
                   Action onComplete = {});
    void actionRemove(const InteractiveSpritePtr& area, SpriteAction action, Predicate predicate = {});
    void actionFlip(const InteractiveSpritePtr& target, std::shared_ptr<IFlippable> newTarget = nullptr,
                    Predicate predicate = {}, Action onComplete = {});
    // Needs two targets or more; the last one is not wired.
    void actionFlipMultiple(std::vector<InteractiveSpritePtr> targets, Predicate predicate = {},
                            Action onComplete = {});
    // The redirecting tap records nothing; the target records its own tap.
    void actionRedirect(const InteractiveSpritePtr& target, const InteractiveSpritePtr& redirectedTarget,
                        Predicate predicate = {});

public:
    // ===== Combining actions (RoomFlow.cpp) =====
    Action actionMultiple(std::vector<Action> actions, Predicate predicate = {});
    Action actionGate(Predicate predicate, Action success, Action fail);
    // Runs the action of the first pair whose predicate holds.
    Action actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions);
    // Runs action the first time it runs with predicate holding, never again.
    // The flag lives only in the returned action: a replay, which builds the
    // room afresh, spends it again on the same tap.
    static Action actionOnce(Action action, Predicate predicate = {});

public:
    // ===== State flags and series (RoomStates.cpp) =====
    StateBooleanPtr createStateBoolean(bool value);
    Action actionEnable(Flippables toShow, Predicate predicate = {});
    Action actionToggle(Flippables toToggle, Predicate predicate = {});
    Action actionDisable(Flippables toHide, Predicate predicate = {});
    Action actionSeriesNext(SeriesPtr series, Action onCorrect = {});
    Action actionSeriesPrevious(SeriesPtr series, Action onCorrect = {});
    Action actionSeriesSet(SeriesPtr series, InteractiveSpritePtr target, Action onCorrect = {});

public:
    // ===== Predicates (RoomPredicates.cpp) =====
    // predicateItem and predicateAnyOfItems use the selected item up when
    // they hold, whatever happens after.
    Predicate predicateItem(const InteractiveSpritePtr& item);
    Predicate predicateAnyOfItems(std::vector<InteractiveSpritePtr> items);
    Predicate predicateItemMultiUse(const InteractiveSpritePtr& item);
    Predicate predicateNotItem(const InteractiveSpritePtr& item);
    Predicate predicateNoneOfItems(std::vector<InteractiveSpritePtr> items);
    Predicate predicateInInventory(const InteractiveSpritePtr& item);
    Predicate predicateNotInInventory(const InteractiveSpritePtr& item);
    Predicate predicateEnabled(const std::shared_ptr<IFlippable>& target);
    Predicate predicateDisabled(const std::shared_ptr<IFlippable>& target);
    Predicate predicateCorrect(const InteractiveSpritePtr& element);
    Predicate predicateSeriesSelection(const SeriesPtr& series, const InteractiveSpritePtr& selection);
    // Makes one predicate per element now and answers their predicateAnd.
    Predicate predicateMultiple(const Flippables& elements,
                                const std::function<Predicate(const std::shared_ptr<IFlippable>&)>& predicate);
    // Asks in order and stops at the first that fails.
    Predicate predicateAnd(std::vector<Predicate> predicates);

public:
    // ===== The guide's lines (RoomDialogue.cpp) =====
    // The guide speaks the lines of the key (the key itself, else key_1, key_2 ...).
    Action actionActorDeliverLines(const std::string& linePrefix, bool tapToContinue = true, Action onComplete = {});

public:
    // ===== Diamonds (RoomDiamonds.cpp) =====
    // "found" (DiamondFoundEvent) once per id and room.
    Action actionDiamondFound(int id, InteractiveSpritePtr target);
    // The shell marks the diamonds found in an earlier visit: silently runs their callbacks.
    void markDiamondAsFound(int id);
    bool wasDiamondFound(int id) const;

protected:
    void actionDiamond(int id, const InteractiveSpritePtr& target, Predicate predicate = {}, Action onComplete = {});
    void actionDiamondWasFoundBefore(int id, Action onFound);

public:
    // ===== Locks (RoomLocks.cpp) =====
    void actionCombinationLock(const Sprites& locks, const std::vector<Sprites>& combinations, Action onSolved,
                               const std::string& name = "Combination", Predicate predicate = {},
                               bool animate = false);
    // Entry k of onSolved, onChangeTo and onChangeFrom belongs to solution k;
    // empty lists and empty entries run nothing.
    void actionMultiCombinationLock(const Sprites& locks, const std::vector<Sprites>& combinations,
                                    const InteractiveSpritePtr& button, std::vector<std::vector<int>> solutions,
                                    std::vector<Action> onSolved, std::vector<Action> onChangeTo = {},
                                    std::vector<Action> onChangeFrom = {},
                                    const std::string& name = "MultiCombination", Predicate predicate = {},
                                    bool animate = false);
    void actionSequenceLock(const Sprites& locks, std::vector<int> combinations, Action onSolved,
                            Predicate predicate = {}, Sprites blinks = {}, double blinkTimeMultiplier = 1);
    void actionMultiSequenceLock(const Sprites& locks, std::vector<std::vector<int>> combinationsList,
                                 std::vector<Action> onSolvedList, Predicate predicate = {}, Sprites blinks = {},
                                 double blinkTimeMultiplier = 1);
    void actionItemSequence(const InteractiveSpritePtr& target, Sprites items, std::vector<int> combinations,
                            Action onSolved, Predicate predicate = {});
    void actionRotationLock(const InteractiveSpritePtr& left, const InteractiveSpritePtr& right,
                            const InteractiveSpritePtr& lock, int turns, std::vector<int> combinations,
                            Predicate predicate = {}, Action onComplete = {});

public:
    // ===== The memory game (RoomMemoryPuzzle.cpp) =====
    void actionMemory(const Sprites& cardsX, const std::vector<Sprites>& combinationsX, const Sprites& cardsY,
                      const std::vector<Sprites>& combinationsY, Action onSolved, const std::string& name = "Memory",
                      Predicate predicate = {}, bool hard = false);

public:
    // ===== Turning pieces (RoomRotationPuzzles.cpp) =====
    // The start turns are seeded with seed + the room's seed.
    void actionRotationInteraction(const Sprites& elements, int turns, Predicate predicate = {},
                                   Action onComplete = {}, int seed = 0, bool animate = true);
    void actionRotationSequence(const Sprites& buttons, const InteractiveSpritePtr& rotatingElement,
                                std::vector<int> sequence, Predicate predicate = {}, Action onComplete = {});

public:
    // ===== Pieces changing places (RoomSwapPuzzles.cpp) =====
    // Seeded layouts use seed + the room's seed.
    void actionSwapInteraction(const Sprites& elements, const InteractiveSpritePtr& marker, Predicate predicate = {},
                               Action onComplete = {}, int seed = 0);
    // Lays the pieces out in the same seeded order at every run, from the
    // positions they have when it runs; runs only while predicate holds.
    Action actionShuffle(const Sprites& elements, Predicate predicate = {}, int seed = 0);
    void actionSwapInteractionAdjecent(const Sprites& elements, int lineElementCount, std::vector<int> startTable,
                                       std::vector<int> solutionTable, const InteractiveSpritePtr& marker,
                                       Predicate predicate = {}, Action onComplete = {});

public:
    // ===== The keypad (RoomKeypad.cpp) =====
    void actionConsoleInteraction(const Sprites& buttons, const std::vector<Sprites>& display,
                                  const InteractiveSpritePtr& ok = nullptr, const InteractiveSpritePtr& cancel = nullptr,
                                  const InteractiveSpritePtr& backspace = nullptr,
                                  const InteractiveSpritePtr& failIndicator = nullptr,
                                  const InteractiveSpritePtr& successIndicator = nullptr, Predicate predicate = {},
                                  Action onComplete = {});

public:
    // ===== Putting parts in place (RoomPlacementPuzzles.cpp) =====
    void actionConnectionInteraction(const Sprites& sources, const Sprites& destinations,
                                     const std::vector<Sprites>& connections, const InteractiveSpritePtr& marker,
                                     Predicate predicate = {}, Action onComplete = {});
    void actionExchangePuzzle(const Sprites& spots, std::vector<Sprites> individualElements, Sprites itemCollection,
                              Action onComplete, Predicate predicate = {});
    void actionPile(const Sprites& surroundingParts, Sprites partsOnPile, const InteractiveSpritePtr& pileArea,
                    const InteractiveSpritePtr& marker, Predicate predicate = {}, Action onComplete = {});

public:
    // ===== Finding what is hidden (RoomRevealPuzzles.cpp) =====
    void actionExpand(const InteractiveSpritePtr& target, Sprites pieces, Predicate predicate = {},
                      Action onComplete = {});
    // Throws "spots.length != markers.length" when the lists differ in length.
    void actionSpotDifference(const Sprites& spots, const Sprites& markers, Predicate predicate = {},
                              Action onComplete = {});

private:
    struct IdWithCallback {
        int id;
        Action callback;
    };

    // Items: the copy of a taken item that flies to the strip.
    void flyTakenItem(const InteractiveSpritePtr& target, const InteractiveSpritePtr& item);
    // State flags: when the predicate holds, gives each flippable still there
    // the state newState answers for it.
    Action actionSetEach(Flippables flippables, Predicate predicate, bool (*newState)(const IFlippable&));
    // The guide's lines.
    Action actionActorDeliverLine(const std::string& lineId, bool tapToContinue, Action onComplete);
    static std::vector<std::string> linesStartingWith(const std::string& lineStart);
    // Diamonds.
    void executeFoundCallbacks(int id);

    std::vector<IdWithCallback> _foundListeners;
    std::vector<int> _found;
    // The series of the blocks, which hold them weakly: their handlers hang on the members.
    std::vector<SeriesPtr> _seriesInUse;
};
