// The keypad of Room.

#include <utility>

#include "escapes/PuzzleSupport.h"
#include "escapes/Room.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// Runs a keypad on which each button shows a sprite at the next free display position, until a
// check compares the whole display with the solution. Every key passes through ready, which
// refuses taps once the pad is solved or while a clear or a fail blink is pending. A wrong entry
// goes through clear and blinkFail, which lock the keys until their delays end; a right one sets
// solved for good.
struct ConsoleState {
    Room::Sprites buttons;
    std::vector<Room::Sprites> display;
    InteractiveSpritePtr ok;
    InteractiveSpritePtr cancel;
    InteractiveSpritePtr failIndicator;
    InteractiveSpritePtr successIndicator;
    // The display position the next button fills; it equals display.size() when the display is
    // full.
    size_t consolePointer = 0;
    // A count and not a flag, because a wrong entry can start both a clear and a blink: it rises
    // to 2, and the keys answer again only when both have ended and it is back at 0.
    int locked = 0;
    bool solved = false;
};

// The light's own animated change (no gameplay message), then its alpha.
void light(const InteractiveSpritePtr& indicator, bool enabled, double alpha) {
    indicator->setEnabled(enabled);
    indicator->setAlpha(alpha);
}

}  // namespace

void Room::actionConsoleInteraction(const Sprites& buttons, const std::vector<Sprites>& display,
                                    const InteractiveSpritePtr& ok, const InteractiveSpritePtr& cancel,
                                    const InteractiveSpritePtr& backspace, const InteractiveSpritePtr& failIndicator,
                                    const InteractiveSpritePtr& successIndicator, Predicate predicate,
                                    Action onComplete) {
    auto state = keepBlockState<ConsoleState>();
    state->buttons = buttons;
    state->display = display;
    state->ok = ok;
    state->cancel = cancel;
    state->failIndicator = failIndicator;
    state->successIndicator = successIndicator;
    ConsoleState* console = state.get();
    std::weak_ptr<ConsoleState> weakConsole = state;
    // The pointer returns to the start at once, but the sprites go off only after the pause, so a
    // wrong entry stays readable for a while. The lock keeps new presses from being written into a
    // display that is about to be wiped.
    const auto clear = [this, console, weakConsole](double pause) {
        console->consolePointer = 0;
        ++console->locked;
        Transition::delay(pause, [this, weakConsole] {
            auto pending = weakConsole.lock();
            if (!pending || wasDisposed()) return;
            --pending->locked;
            for (const auto& position : pending->display) {
                for (const auto& sprite : position) changeEnabledState(sprite, false);
            }
        });
    };
    const auto blinkFail = [console, weakConsole] {
        light(console->failIndicator, true, 0);
        ++console->locked;
        Transition::blink(console->failIndicator, Duration::consoleBlink(), {{"alpha", 1.0}}, 1, [weakConsole] {
            auto pending = weakConsole.lock();
            if (!pending) return;
            pending->failIndicator->setEnabled(false);
            --pending->locked;
        });
    };
    // Takes no lock, as solved already refuses the keys. The light stays on at full alpha after
    // the blink, while the fail light is switched off.
    const auto lightSuccess = [console, weakConsole] {
        light(console->successIndicator, true, 0);
        Transition::blink(console->successIndicator, Duration::consoleBlink(), {{"alpha", 1.0}}, 1, [weakConsole] {
            if (auto lit = weakConsole.lock()) light(lit->successIndicator, true, 1);
        });
    };
    // Reached from the OK key, or from the last button when there is none. OK can be tapped at any
    // time, so the display may be only partly filled here.
    const auto check = [console, onComplete, clear, blinkFail, lightSuccess] {
        if (console->solved) return;
        if (!PuzzleSupport::showsCorrectly(console->display)) {
            // The wrong entry stays for twice the blink duration: a duration of 0.5 gives a pause
            // of 1.
            clear(2 * Duration::consoleBlink());
            if (console->failIndicator) blinkFail();
            return;
        }
        // Set before onComplete runs, so that taps dispatched from there are refused by ready.
        console->solved = true;
        for (const auto& key : console->buttons) switchOffForTouch(key);
        if (console->ok) switchOffForTouch(console->ok);
        if (console->cancel) switchOffForTouch(console->cancel);
        Utility::execute(onComplete);
        if (console->successIndicator) lightSuccess();
    };
    // While a wrong entry's blink or clear is pending the keys refuse, and the
    // tap leaves the stream: in playback both end within the wrong entry's tap.
    // The pause is asked before the caller's predicate, which may use an item up.
    const auto ready = [this, console, predicate] {
        // The record of such a tap may stay in the stream: playback has solved the pad by that
        // point too and ignores it likewise.
        if (console->solved) return false;
        if (console->locked > 0) {
            retractLastTap();
            return false;
        }
        return evaluatePredicate(predicate);
    };
    const auto notImplemented = [] { platform::trace("debug solve console puzzle not implemented yet."); };
    const auto wire = [this, ready, notImplemented](const InteractiveSpritePtr& key, Action action) {
        actionUse(key, std::move(action), ready);
        debugTrigger(key, notImplemented);
    };
    for (size_t k = 0; k < buttons.size(); ++k) {
        wire(buttons[k], [this, console, k, check] {
            // A full display takes no more presses until it is cleared or stepped back.
            if (console->consolePointer >= console->display.size()) return;
            // Button k shows sprite k of the current position, so each position needs at least as
            // many sprites as there are buttons. With the pointer at 0, buttons[2] shows
            // display[0][2].
            changeEnabledState(console->display[console->consolePointer][k], true);
            ++console->consolePointer;
            // Without an OK key the press that fills the last position starts the check: with four
            // positions, the one that moves the pointer from 3 to 4.
            if (!console->ok && console->consolePointer == console->display.size()) check();
        });
    }
    if (ok) wire(ok, check);
    if (cancel) wire(cancel, [clear] { clear(0); });
    if (backspace) {
        wire(backspace, [this, console] {
            // The pointer is unsigned, so stepping back from 0 would wrap to a huge index.
            if (console->consolePointer == 0) return;
            // The pointer names the next free position, so it steps back first: at 3 the last
            // filled one is 2. Hiding all sprites there saves remembering which button was
            // pressed.
            --console->consolePointer;
            for (const auto& sprite : console->display[console->consolePointer]) changeEnabledState(sprite, false);
        });
    }
}
