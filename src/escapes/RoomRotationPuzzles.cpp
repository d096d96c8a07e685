// The puzzles of Room whose pieces turn.

#include <algorithm>
#include <any>
#include <utility>

#include "escapes/Room.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"
#include "util/Xorshift.h"

namespace {

// Builds two puzzles with turning pieces: in one each tap turns a piece by a step until all stand
// upright, in the other buttons pressed in the right order turn a single element. A tap updates
// the state first, then starts the animation, then tests for the solution. Once solved is set, the
// predicates given to actionUse refuse further taps, and the pieces are switched off before
// onComplete runs.
struct RotationState {
    Room::Sprites elements;
    bool solved = false;
};

struct RotationSequenceState {
    Room::Sprites buttons;
    InteractiveSpritePtr rotatingElement;
    std::vector<int> sequence;
    std::vector<int> lastIndicies;
    bool solved = false;
};

// piece.data must already hold an int, as std::any_cast throws otherwise; the setup loop stores
// one before it reads the steps.
int steps(const InteractiveSprite& piece) { return std::any_cast<int>(piece.data); }

bool upright(const InteractiveSprite& piece, int turns) { return steps(piece) % turns == 0; }

}  // namespace

void Room::actionRotationInteraction(const Sprites& elements, int turns, Predicate predicate, Action onComplete,
                                     int seed, bool animate) {
    auto state = keepBlockState<RotationState>();
    state->elements = elements;
    RotationState* puzzle = state.get();
    Xorshift generator(seed + roomSeed());
    // Whole degrees: 4 turns give 90, 6 give 60. turns must not be zero.
    const int rotationDelta = 360 / turns;
    for (size_t i = 0; i < elements.size(); ++i) {
        const InteractiveSpritePtr& piece = elements[i];
        // Cut down to whole steps: a generated 0.6 with 4 turns gives 2 steps, which is 180
        // degrees.
        piece->data = static_cast<int>(generator.generatePercent() * turns);
        piece->setRotation(steps(*piece) * rotationDelta);
        const auto turn = [puzzle, i, turns, rotationDelta, animate, onComplete] {
            const InteractiveSpritePtr& turned = puzzle->elements[i];
            // The count is not wrapped at turns. With 4 turns, step 3 goes on to 4 and the angle
            // from 270 to 360, so the piece keeps turning forward instead of back to 0; upright
            // looks at the remainder.
            turned->data = steps(*turned) + 1;
            Transition::stop(turned);
            Transition::to(turned, animate ? Duration::puzzleRotation() : 0,
                           {{"rotation", static_cast<double>(steps(*turned) * rotationDelta)}});
            const auto& all = puzzle->elements;
            if (puzzle->solved ||
                !std::all_of(all.begin(), all.end(), [turns](const auto& p) { return upright(*p, turns); })) {
                return;
            }
            platform::trace("solved = true");
            puzzle->solved = true;
            for (const auto& p : all) switchOffForTouch(p);
            Utility::execute(onComplete);
        };
        actionUse(piece, turn, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    // A piece needs fewer than turns taps to stand upright; the bound ends the
    // solver also while the caller's predicate refuses every tap.
    const auto solve = [puzzle, turns] {
        for (const auto& piece : puzzle->elements) {
            for (int tap = 0; tap < turns && !upright(*piece, turns); ++tap) dispatchTap(piece);
        }
    };
    for (const auto& piece : elements) debugTrigger(piece, solve);
}

void Room::actionRotationSequence(const Sprites& buttons, const InteractiveSpritePtr& rotatingElement,
                                  std::vector<int> sequence, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<RotationSequenceState>();
    state->buttons = buttons;
    state->rotatingElement = rotatingElement;
    state->sequence = std::move(sequence);
    RotationSequenceState* puzzle = state.get();
    const double rotationDelta = 360.0 / static_cast<double>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto press = [puzzle, i, rotationDelta, onComplete] {
            auto& last = puzzle->lastIndicies;
            last.push_back(static_cast<int>(i));
            // Keeps just the latest presses. For the sequence {2, 0, 1}, presses 1, 2, 0, 1 leave
            // {2, 0, 1}, so a wrong start needs no reset.
            if (last.size() > puzzle->sequence.size()) last.erase(last.begin());
            Transition::stop(puzzle->rotatingElement);
            // An absolute angle from the button's place: with 8 buttons, button 3 turns the
            // element to 135 degrees whatever was pressed before.
            Transition::to(puzzle->rotatingElement, Duration::puzzleRotation(),
                           {{"rotation", static_cast<double>(i) * rotationDelta}});
            if (puzzle->solved || last != puzzle->sequence) return;
            puzzle->solved = true;
            for (const auto& button : puzzle->buttons) switchOffForTouch(button);
            Utility::execute(onComplete);
        };
        actionUse(buttons[i], press, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    const auto solve = [puzzle] {
        // Entries are indexes into buttons. A full run of the sequence pushes older presses out of
        // the window, so nothing has to be cleared first.
        for (const int position : puzzle->sequence) dispatchTap(puzzle->buttons[position]);
    };
    for (const auto& button : buttons) debugTrigger(button, solve);
}
