/*
 * Builds the room's scenes and wires them into one dependency chain: an item taken in one scene is
 * the predicate of a flip in another, whose follow-up toggle brings out the next thing to take,
 * until the candle lock toggles the exit. The window puzzle is the one step with its own mechanics
 * here. A DragPair per glass piece carries the drag from the press through the stage's move events
 * to the release, which snaps the piece in or sends it home. Player drops, playback and the debug
 * auto-solve all end in the same place function.
 */
#include "game/levels/Room12/Room12.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "content/levels/Room12/Room12Angel.h"
#include "content/levels/Room12/Room12Bookshelf.h"
#include "content/levels/Room12/Room12CandlePuzzle.h"
#include "content/levels/Room12/Room12Chest.h"
#include "content/levels/Room12/Room12Items.h"
#include "content/levels/Room12/Room12Main.h"
#include "content/levels/Room12/Room12Piano.h"
#include "content/levels/Room12/Room12Water.h"
#include "content/levels/Room12/Room12Window.h"
#include "content/levels/Room12/SoundsRoom12.h"
#include "core/Configuration.h"
#include "game/GameMain.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "sounds/SoundsCommon.h"
#include "util/MathUtility.h"
#include "util/Utility.h"

Room12::Room12(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom12>(), std::make_shared<SoundsCommon>()});

    // All scenes exist before the first action is wired, because the actions below tie sprites of
    // one scene to items and sprites of others.
    const auto items = createScene<Room12Items>();
    const auto main = createScene<Room12Main>();
    const auto angel = createScene<Room12Angel>();
    const auto bookshelf = createScene<Room12Bookshelf>();
    const auto candles = createScene<Room12CandlePuzzle>();
    const auto chest = createScene<Room12Chest>();
    const auto piano = createScene<Room12Piano>();
    const auto water = createScene<Room12Water>();
    const auto window = createScene<Room12Window>();

    actionCombination(items->match, items->matchbox, items->lightedMatch);
    actionMove(main->candles, candles);
    actionMove(main->piano, piano);
    actionMove(main->chest, chest);
    actionMove(main->water, water);
    actionMove(main->bookshelf, bookshelf);
    actionMove(main->window, window);
    actionMove(main->angel, angel);
    actionFlip(angel->putFeather, angel->featherTaken, predicateItem(items->feather), actionToggle({angel->sheet}));
    actionTake(angel->sheet, items->sheet);
    actionDiamond(GameMain::DIAMOND_11, angel->diamond2);
    actionTake(bookshelf->feather, items->dirtyfeather);
    actionDiamond(GameMain::DIAMOND_10, bookshelf->diamond1);
    actionTake(candles->bowl, items->bowl);
    // The lit match may be used more than once, since several candles need it, so the item is
    // taken away explicitly by the solved action.
    actionCombinationLock(candles->lockCollection, candles->lockCollection_sCollection,
                          actionMultiple({actionToggle({candles->exit}), actionRemoveItem(items->lightedMatch)}),
                          "CandleCombination", predicateItemMultiUse(items->lightedMatch));
    actionExit(candles->exit);
    actionFlip(chest->key, chest->chestOpen, predicateItem(items->key), actionToggle({chest->pieces, chest->matchbox}));
    actionTake(chest->pieces, items->pieces);
    actionTake(chest->matchbox, items->matchbox);
    actionFlip(piano->placeSheet, piano->sheetPlaced, predicateItem(items->sheet));
    // The slot for the sheet is disabled rather than toggled: it may already be off because the
    // sheet was placed, and a toggle would then bring it back.
    actionSequenceLock(piano->buttonCollection, {5, 2, 1, 4, 7, 3},
                       actionMultiple({actionDisable({piano->placeSheet}), actionToggle({piano->pianoOpened, piano->key})}),
                       {}, piano->buttonDownCollection, 0.4);
    actionTake(piano->key, items->key);
    actionFlip(water->putBowl, water->bowlPlaced, predicateItem(items->bowl), actionToggle({water->putFeather}));
    actionFlip(water->putFeather, water->featherWashed, predicateItem(items->dirtyfeather), actionToggle({water->feather}));
    actionTake(water->feather, items->feather);
    // The sprites are copied into a Flippables list because actionToggle takes that type. The
    // pieces come into play through this toggle, and placeOnPlayback relies on their enabled state
    // to tell whether that has happened.
    Flippables pieces(window->pieceCollection.begin(), window->pieceCollection.end());
    actionFlip(window->placePieces, nullptr, predicateItem(items->pieces), actionToggle(pieces));
    actionDragPuzzle(window->pieceCollection, window->piecePlacedCollection,
                     actionToggle({window->match, window->secretOpen, main->windowFixed}), "WindowPuzzle");
    actionTake(window->match, items->match);

    startRoom(main);
}

namespace {

// A piece snaps onto its place when dropped strictly closer than this, in scene units.
constexpr double SNAP_RADIUS = 15;

// One pair of the drag puzzle and what a drag of its piece keeps.
struct DragPair {
    InteractiveSpritePtr piece;
    InteractiveSpritePtr placed;
    // Where a missed drop returns the piece; read once when the puzzle is wired, before any drag
    // can move it.
    platform::Point home;
    // The piece's position less the pointer's, both in the piece's parent, at the press.
    platform::Point offset;
    // Set at the press and reset at the release. It is weak, so an unfinished drag does not keep
    // the stage alive.
    std::weak_ptr<platform::DisplayObject> stage;
    // Both listeners are kept here so that stopListening can pass removeEventListener the same
    // objects that the press added.
    platform::EventListener onMove;
    platform::EventListener onRelease;
    // Snaps the piece in: at a close drop, in playback and by the debug auto-solve.
    std::function<void(DragPair&)> place;
};

// The pointer in the coordinates the piece is placed in, so that the piece
// stays under the hand whatever scale the scene is drawn at.
platform::Point pointerInParent(const InteractiveSprite& piece, const platform::Event& event) {
    // The cast relies on the callers: the only handlers that use this function are registered for
    // TouchEvent types.
    const platform::Point stagePoint = static_cast<const platform::TouchEvent&>(event).stagePoint();
    return piece.parent() ? piece.parent()->globalToLocal(stagePoint) : stagePoint;
}

// Ends a drag by undoing what the press registered. If the stage is already gone there is nothing
// to remove, and only the reference is cleared.
void stopListening(DragPair& pair) {
    if (const auto stage = pair.stage.lock()) {
        stage->removeEventListener(platform::TouchEvent::POINTER_MOVE, pair.onMove);
        stage->removeEventListener(platform::TouchEvent::POINTER_UP, pair.onRelease);
    }
    pair.stage.reset();
}


// A press on the piece starts a drag: until the next release anywhere on the
// stage the piece follows the pointer, clamped to the scene's design area.
void followThePointerFromAPress(const std::shared_ptr<DragPair>& pair, std::function<void(DragPair&)> onRelease) {
    // The listeners are stored inside the pair itself, so capturing a shared pointer would form a
    // cycle and the pair would never be freed.
    const std::weak_ptr<DragPair> weak = pair;
    pair->onMove = [weak](platform::Event& event) {
        const auto dragged = weak.lock();
        if (!dragged) return;
        const platform::Point pointer = pointerInParent(*dragged->piece, event);
        // With the piece at x 100 and a press at 90 the offset is 10, so a pointer at 200 puts the
        // piece at 210, while a pointer at -30 gives -20, which is clamped to 0.
        dragged->piece->setX(MathUtility::clamp(pointer.x + dragged->offset.x, 0, Configuration::sceneWidth));
        dragged->piece->setY(MathUtility::clamp(pointer.y + dragged->offset.y, 0, Configuration::sceneHeight));
        if (const auto stage = dragged->stage.lock()) static_cast<platform::Stage&>(*stage).invalidate();
    };
    pair->onRelease = [weak, onRelease = std::move(onRelease)](platform::Event&) {
        const auto dragged = weak.lock();
        if (!dragged) return;
        // The listeners go first, so the drag is over before the drop is judged and later moves
        // cannot shift a piece that was just placed or sent home.
        stopListening(*dragged);
        onRelease(*dragged);
    };
    pair->piece->addEventListener(platform::TouchEvent::TOUCH_DOWN, [weak](platform::Event& event) {
        const auto pressed = weak.lock();
        platform::Stage* stage = pressed ? pressed->piece->stage() : nullptr;
        if (!stage) return;
        const platform::Point pointer = pointerInParent(*pressed->piece, event);
        // Keeping the distance between piece and pointer lets the piece be grabbed at any point
        // without jumping under the hand.
        pressed->offset = {pressed->piece->x() - pointer.x, pressed->piece->y() - pointer.y};
        pressed->stage = stage->weak_from_this();
        stage->addEventListener(platform::TouchEvent::POINTER_MOVE, pressed->onMove);
        stage->addEventListener(platform::TouchEvent::POINTER_UP, pressed->onRelease);
    });
}

// A placement is recorded as a tap on the counterpart, which no player can
// press (hidden until placed, taking no taps after), so playback's
// touch-down there places the pair again; a stream without it leaves the
// pair as it was.
void placeOnPlayback(const std::shared_ptr<DragPair>& pair) {
    const std::weak_ptr<DragPair> weak = pair;
    pair->placed->addEventListener(platform::TouchEvent::TOUCH_DOWN, [weak](platform::Event&) {
        const auto tapped = weak.lock();
        // Requiring an enabled piece ignores a tap before the glass was put in the window, and
        // requiring a disabled counterpart ignores a repeat, which would otherwise run the solved
        // action again.
        if (tapped && tapped->piece->enabled() && !tapped->placed->enabled()) tapped->place(*tapped);
    });
}

}  // namespace

void Room12::actionDragPuzzle(const Sprites& piecesToDrag, const Sprites& placedPieces, Action onSolved,
                              const std::string& name, Predicate predicate) {
    // Shared by all pairs, so the pair comes in as an argument instead of being captured. The
    // caller's onSolved is built from toggles, so a pair must be placed only once.
    const auto place = [this, placedPieces, onSolved, name](DragPair& pair) {
        pair.piece->setX(pair.placed->x());
        pair.piece->setY(pair.placed->y());
        actionDisable({pair.piece})();
        actionEnable({pair.placed})();
        switchOffForTouch(pair.placed);
        dispatchGameplayMessage(name + ".placed." + pair.piece->name());
        recordInputAsTapOn(*pair.placed);
        // This runs after the pair's own counterpart was enabled, so the last placement passes the
        // loop. Every entry counts, even one without a piece, so both lists should have the same
        // length.
        for (const auto& placed : placedPieces)
            if (!placed->enabled()) return;
        Utility::execute(onSolved);
    };
    const auto release = [this, name](DragPair& pair) {
        if (wasDisposed()) return;
        // The limit itself is a miss: 9 across and 12 down is exactly 15 and sends the piece home,
        // while 8 and 12 is about 14.4 and snaps in.
        const double distance =
            std::hypot(pair.piece->x() - pair.placed->x(), pair.piece->y() - pair.placed->y());
        if (distance < SNAP_RADIUS) {
            pair.place(pair);
            return;
        }
        pair.piece->setX(pair.home.x);
        pair.piece->setY(pair.home.y);
        dispatchGameplayMessage(name + ".returned." + pair.piece->name());
    };
    std::vector<std::weak_ptr<DragPair>> pairs;
    for (size_t i = 0; i < piecesToDrag.size() && i < placedPieces.size(); ++i) {
        // The local pointer ends with each loop pass, and the listeners and the list hold weak
        // ones, so the pair lives on only through what keepBlockState keeps.
        const auto pair = keepBlockState<DragPair>();
        pair->piece = piecesToDrag[i];
        pair->placed = placedPieces[i];
        pair->place = place;
        pairs.push_back(pair);
        // The predicate is evaluated once, during wiring, and not at each press. When it fails,
        // the pair gets neither drag nor playback listeners, but stays in the list for the
        // auto-solve.
        if (evaluatePredicate(predicate)) {
            pair->home = {pair->piece->x(), pair->piece->y()};
            followThePointerFromAPress(pair, release);
            placeOnPlayback(pair);
        }
    }
    // The debug auto-solve places every pair not yet placed, in order.
    const auto placeAll = [pairs] {
        // Skipping placed pairs lets the auto-solve finish a half-done puzzle, with the last open
        // pair running the solved action once.
        for (const auto& weak : pairs)
            if (const auto pair = weak.lock(); pair && !pair->placed->enabled()) pair->place(*pair);
    };
    for (const auto& weak : pairs) debugTrigger(weak.lock()->piece, placeAll);
}
