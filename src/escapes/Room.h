#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "escapes/SpriteAction.h"
#include "escapes/StateBoolean.h"
#include "escapes/objects/Series.h"
#include "export/ExporterSupportSound.h"
#include "export/IDocument.h"
#include "export/objects/IFlippable.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "util/ByteArray.h"
#include "util/packageFormats/IPackage.h"

class Actor;
class Inventory;
class LevelNumber;
class SceneStack;
class Skin;
class SoundLogs;

// The base of every level class and the root of a running level ("#room").
// A level's constructor sets the sound tables, creates its scene documents
// with createScene, wires its logic with the building blocks and calls
// startRoom. Every input that changes the room is appended to the replay
// stream and announced with "roomChanged"; every state change is a gameplay
// message, for which the room plays at most one sound.
//
// Children, bottom to top: scene stack, back button, inventory, badge view,
// guide (only when asked for), sound log.
class Room : public platform::Sprite {
public:
    static constexpr const char* ROOM_FINISHED = "roomFinished";
    static constexpr const char* ROOM_CHANGED = "roomChanged";

    Room(std::shared_ptr<IPackage> packageBacking, int seed, bool needsActor = false, int version = 1);
    ~Room() override;

    // The sound tables, highest priority first.
    void setSoundHandlers(std::vector<std::shared_ptr<ExporterSupportSound>> soundHandlers);

    // Constructs a document with the room's package and registers it: its
    // position in the scene list is its index in the replay stream. Document
    // names must be unique in a room.
    template <class Document>
    std::shared_ptr<Document> createScene() {
        auto document = std::make_shared<Document>(_packageBacking);
        registerScene(document);
        return document;
    }

    // Checks the documents and pushes the main scene with the intro zoom.
    void startRoom(const std::shared_ptr<IDocument>& scene, std::function<void()> onComplete = {});

    // Every document's per-frame update, in scene-list order.
    void update(double time, double dt);
    // Ends the room: no more frames, tweens or stage listeners; the parts
    // and scenes are dropped and the package disposed. The skin stays.
    void dispose();
    bool wasDisposed() const { return _sceneStack == nullptr; }

    const ByteArray& replay() const { return _replay; }
    const std::vector<std::shared_ptr<IDocument>>& scenes() const { return _scenes; }
    const std::shared_ptr<SceneStack>& sceneStack() const { return _sceneStack; }
    const std::shared_ptr<Inventory>& inventory() const { return _inventory; }
    // Null for a room built without the guide.
    const std::shared_ptr<Actor>& actor() const { return _actor; }
    const std::shared_ptr<SoundLogs>& soundLogs() const { return _soundLogs; }
    const std::shared_ptr<LevelNumber>& levelNumber() const { return _levelNumber; }
    const platform::SpritePtr& backButton() const { return _backButton; }

    const std::shared_ptr<Skin>& skin() const { return _skin; }
    // Detaches the old skin and attaches the new one to the room.
    void setSkin(std::shared_ptr<Skin> skin);

    int roomNumber() const { return _roomNumber; }
    void setRoomNumber(int roomNumber) { _roomNumber = roomNumber; }
    int roomSeed() const { return _roomSeed; }

    // While true, gameplay messages play nothing and are not logged.
    bool soundsDisabled() const { return _soundsDisabled; }
    void setSoundsDisabled(bool disabled) { _soundsDisabled = disabled; }

    bool backButtonEnabled() const { return _backButtonEnabled; }
    void setBackButtonEnabled(bool enabled);

    // Engine-internal: the one path by which the engine shows and hides.
    // Raises the sprite's ".show" or ".hide" message only when the state
    // really changes; a state flag changes silently.
    void changeEnabledState(const std::shared_ptr<IFlippable>& flippable, bool value, bool animated = true);

    // ===== Building blocks: actions, predicates, guide lines, diamonds, replay =====
    // (RoomActions.cpp, RoomPredicates.cpp, RoomDialogue.cpp, RoomDiamonds.cpp, RoomReplay.cpp)
    // A wiring block wires a tap on a sprite now; a function block returns an
    // action for other blocks or the level to run. Predicates are asked when
    // the block runs, never when it is wired; a missing one holds.
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;
    using Flippables = std::vector<std::shared_ptr<IFlippable>>;

    // Navigation. The scene beneath zooms by 3 onto target's hit area (or target).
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
    // Requests an interstitial and raises exitEvent, once per room: afterwards
    // the room takes no input and records nothing, as the shell has erased its replay.
    void finishRoom(const std::string& exitEvent = ROOM_FINISHED);
    bool finished() const { return _finished; }

    // Items.
    void actionTake(const InteractiveSpritePtr& target, const InteractiveSpritePtr& itemToAdd, Predicate predicate = {},
                    Action onComplete = {});
    Action actionAddItem(const InteractiveSpritePtr& item);
    Action actionRemoveItem(const InteractiveSpritePtr& item, Predicate predicate = {});
    // itemB may be null: selecting itemA alone makes resultItem.
    void actionCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                           const InteractiveSpritePtr& resultItem, Action onCombine = {});

    // Interaction. actionUse is the base of moves, exits, locks and puzzles.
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
    Action actionMultiple(std::vector<Action> actions, Predicate predicate = {});
    Action actionGate(Predicate predicate, Action success, Action fail);
    // Runs the action of the first pair whose predicate holds.
    Action actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions);

    // State flags and series.
    StateBooleanPtr createStateBoolean(bool value);
    Action actionEnable(Flippables toShow, Predicate predicate = {});
    Action actionToggle(Flippables toToggle, Predicate predicate = {});
    Action actionDisable(Flippables toHide, Predicate predicate = {});
    Action actionSeriesNext(SeriesPtr series, Action onCorrect = {});
    Action actionSeriesPrevious(SeriesPtr series, Action onCorrect = {});
    Action actionSeriesSet(SeriesPtr series, InteractiveSpritePtr target, Action onCorrect = {});

    // Predicates. predicateItem and predicateAnyOfItems use the selected item
    // up when they hold, whatever happens after.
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

    // The guide speaks the lines of the key (the key itself, else key_1, key_2 ...).
    Action actionActorDeliverLines(const std::string& linePrefix, bool tapToContinue = true, Action onComplete = {});

    // Diamonds: "found" (DiamondFoundEvent) once per id and room.
    Action actionDiamondFound(int id, InteractiveSpritePtr target);
    // The shell marks the diamonds found in an earlier visit: silently runs their callbacks.
    void markDiamondAsFound(int id);
    bool wasDiamondFound(int id) const;

    // Feeds a stored stream into a freshly built room with animations and
    // sounds off; the room records the inputs again. A record that cannot be
    // performed (cut off, outside the scene list or a document) traces
    // "Replay click has failed" and drops the rest. speed > 0 spaces the inputs
    // that many milliseconds apart instead.
    void loadFromReplay(const ByteArray& replay, int speed = 0);

protected:
    // True for a missing predicate, else its answer.
    static bool evaluatePredicate(const Predicate& predicate);
    void actionDiamond(int id, const InteractiveSpritePtr& target, Predicate predicate = {}, Action onComplete = {});
    void actionDiamondWasFoundBefore(int id, Action onFound);
    // Only in a debugger runtime: a secondary click on sprite runs callback.
    void debugTrigger(const InteractiveSpritePtr& sprite, Action callback);

    // Replay safety of timed blocks: a block that ignores a tap because it is
    // paused (waiting for a delay that takes no time in playback) calls this
    // from its handler. It takes the record of the tap being handled out of
    // the stream and raises "roomChanged", so that the stored stream holds
    // only taps that act in playback as they did live. Only the calling
    // wiring's own record goes: nothing for a redirecting wiring or outside a
    // handler; a redirect's target retracts its own record; a sprite's other
    // wirings keep theirs.
    void retractLastTap();

private:
    struct IdWithCallback {
        int id;
        Action callback;
    };

    // Where the wiring that is running wrote its record; none for a redirect
    // or once retracted. Kept per nested tap, as redirects tap inside a tap.
    std::optional<size_t> _runningTapRecord;
    bool _finished = false;
    std::vector<IdWithCallback> _foundListeners;
    std::vector<int> _found;
    // The series of the blocks, which hold them weakly: their handlers hang on the members.
    std::vector<SeriesPtr> _seriesInUse;

    // The centre of target's hit area (or of target) in its parent's coordinates.
    static platform::Point zoomPoint(const InteractiveSprite& target);
    void flyTakenItem(const InteractiveSpritePtr& target, const InteractiveSpritePtr& item);
    Action actionActorDeliverLine(const std::string& lineId, bool tapToContinue, Action onComplete);
    // When the predicate holds, gives each flippable still there the state newState answers for it.
    Action actionSetEach(Flippables flippables, Predicate predicate, bool (*newState)(const IFlippable&));
    static std::vector<std::string> linesStartingWith(const std::string& lineStart);
    void executeFoundCallbacks(int id);
    // One input of a stream from position; false when it cannot be performed.
    bool replayInput(const std::vector<uint8_t>& bytes, size_t& position);
    bool replayTap(uint8_t code, uint8_t index);
    // Spaced playback: each input on its own timer, with animations on.
    void scheduleReplay(const std::vector<uint8_t>& bytes, int speed);
    // ===== End of the building blocks =====

    // ===== Locks and puzzles (RoomLocks.cpp, RoomPuzzles.cpp, RoomPuzzlesMore.cpp) =====
    // Each call wires its tap targets through actionUse and keeps its state to
    // itself; a solved block switches its targets off for touch, and its own
    // solved flag (or the caller's predicate) refuses the taps that the program
    // still dispatches. Blocks with a pause retract the taps they ignore during
    // it, so that playback, where pauses take no time, acts as live play did.
public:
    using Sprites = std::vector<InteractiveSpritePtr>;

    // Locks.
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

    // Puzzles used by levels. Seeded layouts use seed + the room's seed.
    void actionMemory(const Sprites& cardsX, const std::vector<Sprites>& combinationsX, const Sprites& cardsY,
                      const std::vector<Sprites>& combinationsY, Action onSolved, const std::string& name = "Memory",
                      Predicate predicate = {}, bool hard = false);
    void actionRotationInteraction(const Sprites& elements, int turns, Predicate predicate = {},
                                   Action onComplete = {}, int seed = 0, bool animate = true);
    void actionRotationSequence(const Sprites& buttons, const InteractiveSpritePtr& rotatingElement,
                                std::vector<int> sequence, Predicate predicate = {}, Action onComplete = {});
    void actionSwapInteraction(const Sprites& elements, const InteractiveSpritePtr& marker, Predicate predicate = {},
                               Action onComplete = {}, int seed = 0);

    // Further puzzles.
    // Lays the pieces out in the same seeded order at every run, from the
    // positions they have when it runs; runs only while predicate holds.
    Action actionShuffle(const Sprites& elements, Predicate predicate = {}, int seed = 0);
    void actionSwapInteractionAdjecent(const Sprites& elements, int lineElementCount, std::vector<int> startTable,
                                       std::vector<int> solutionTable, const InteractiveSpritePtr& marker,
                                       Predicate predicate = {}, Action onComplete = {});
    void actionConsoleInteraction(const Sprites& buttons, const std::vector<Sprites>& display,
                                  const InteractiveSpritePtr& ok = nullptr, const InteractiveSpritePtr& cancel = nullptr,
                                  const InteractiveSpritePtr& backspace = nullptr,
                                  const InteractiveSpritePtr& failIndicator = nullptr,
                                  const InteractiveSpritePtr& successIndicator = nullptr, Predicate predicate = {},
                                  Action onComplete = {});
    void actionConnectionInteraction(const Sprites& sources, const Sprites& destinations,
                                     const std::vector<Sprites>& connections, const InteractiveSpritePtr& marker,
                                     Predicate predicate = {}, Action onComplete = {});
    void actionExpand(const InteractiveSpritePtr& target, Sprites pieces, Predicate predicate = {},
                      Action onComplete = {});
    // Throws "spots.length != markers.length" when the lists differ in length.
    void actionSpotDifference(const Sprites& spots, const Sprites& markers, Predicate predicate = {},
                              Action onComplete = {});
    void actionExchangePuzzle(const Sprites& spots, std::vector<Sprites> individualElements, Sprites itemCollection,
                              Action onComplete, Predicate predicate = {});
    void actionPile(const Sprites& surroundingParts, Sprites partsOnPile, const InteractiveSpritePtr& pileArea,
                    const InteractiveSpritePtr& marker, Predicate predicate = {}, Action onComplete = {});

protected:
    // Neither the sprite nor its children take a player's touch any more;
    // state, visibility and alpha stay.
    static void switchOffForTouch(const InteractiveSpritePtr& sprite);
    // A touch-down dispatched straight at the sprite, as auto-solvers tap.
    static void dispatchTap(const InteractiveSpritePtr& sprite);
    // Puts marker on target's origin, taken into the marker's parent.
    static void placeMarkerOn(const InteractiveSpritePtr& marker, const platform::DisplayObject& target);
    // Places a swap piece at once on the slot of its data's current value:
    // that slot's recorded position, and its hit area on the slot's hit area.
    static void placeSwapPiece(const InteractiveSpritePtr& piece, const Sprites& elements);
    // Keeps a block's state as long as the room; tap handlers use it by
    // pointer, delayed callbacks through a weak pointer.
    template <class State> std::shared_ptr<State> keepBlockState() {
        auto state = std::make_shared<State>();
        _blockStates.push_back(state);
        return state;
    }

private:
    std::vector<std::shared_ptr<void>> _blockStates;
    // ===== End of the locks and puzzles =====

protected:
    // The tap wiring of every click building block: one more touch-down
    // listener on the sprite, run in wiring order. On a tap of the enabled
    // sprite: its used message, its record (not for a redirect),
    // "roomChanged", then handler.
    void assignClickEvent(const InteractiveSpritePtr& clickTarget, std::function<void()> handler,
                          bool redirectsToAnotherTarget = false);
    // The first scene-list position of a document of that name, -1 for none.
    int sceneIndexFromName(const std::string& name) const;
    void dispatchGameplayMessage(const std::string& message);

private:
    static constexpr uint8_t REPLAY_CODE_BACK_BUTTON = 0;
    static constexpr uint8_t REPLAY_CODE_ACTOR = 1;
    static constexpr uint8_t REPLAY_SPECIAL_CODE_OFFSET = 2;
    static constexpr uint8_t REPLAY_SYSTEM_VERSION = 2;

    void registerScene(const std::shared_ptr<IDocument>& document);
    void makeFollowers(const IDocument& document);

    // The scene index of the sprite's document; a sprite of an unregistered
    // document is a fault of the level's code.
    int documentIndexOf(const InteractiveSprite& sprite) const;
    // Appends the two bytes of a tap on a document sprite.
    void recordTap(const InteractiveSprite& sprite);
    void recordCode(uint8_t code);
    // The selected item's name, or "emptyHanded".
    std::string itemPart() const;

    void onBack();
    void onItemClicked(platform::Event& event);
    void onActorClicked();
    void onGameplayChange(platform::Event& event);
    std::optional<std::string> matchSound(const std::string& message) const;
    void syncBackButtonVisibility();
    void onEnterFrame();

    void listenToParts();
    void stopListeningToParts();
    // Cancels the running tweens of every object of the room and its scenes.
    void cancelTweens();

    std::shared_ptr<SceneStack> _sceneStack;
    std::shared_ptr<Inventory> _inventory;
    std::shared_ptr<Actor> _actor;
    std::shared_ptr<LevelNumber> _levelNumber;
    std::shared_ptr<SoundLogs> _soundLogs;
    std::vector<std::shared_ptr<ExporterSupportSound>> _soundHandlers;
    bool _soundsDisabled = false;
    std::shared_ptr<IPackage> _packageBacking;
    std::shared_ptr<Skin> _skin;
    std::vector<std::shared_ptr<IDocument>> _scenes;
    int _roomSeed;
    int _roomNumber = 0;
    platform::SpritePtr _backButton;
    bool _backButtonEnabled = true;
    int _version;
    ByteArray _replay;
    int _lastTimer = -1;

    std::weak_ptr<platform::Stage> _frameStage;
    platform::EventListener _enterFrameListener;
    platform::EventListener _gameplayListener;
    platform::EventListener _itemClickedListener;
    platform::EventListener _actorClickedListener;
};
