// The guide's dialogue building blocks of Room.

#include "escapes/Actor.h"
#include "escapes/Room.h"
#include "language/Language.h"
#include "util/Utility.h"

// Builds chains of guide lines in which the completion callback of one line starts the next. Keys
// are looked up when an action is built, but their texts only when it runs, so a language switched
// in between shows in the text.
std::vector<std::string> Room::linesStartingWith(const std::string& lineStart) {
    const Language& language = Language::shared();
    if (!language.activeLanguage()) return {};
    if (language.lineExists(lineStart)) return {lineStart};
    std::vector<std::string> keys;
    // Numbering starts at 1 and ends at the first gap: with x_1, x_2 and x_4 defined, the result
    // is x_1 and x_2.
    for (int number = 1; language.lineExists(lineStart + "_" + std::to_string(number)); ++number) {
        keys.push_back(lineStart + "_" + std::to_string(number));
    }
    return keys;
}

Room::Action Room::actionActorDeliverLines(const std::string& linePrefix, bool tapToContinue, Action onComplete) {
    const std::vector<std::string> keys = linesStartingWith(linePrefix);
    if (keys.empty()) return actionActorDeliverLine("[Error] Line not found: " + linePrefix, tapToContinue, onComplete);
    // Built from the back, since each action needs its successor as callback: of a_1, a_2 and a_3,
    // a_3 takes onComplete, a_2 wraps a_3 and a_1 wraps a_2. tapToContinue reaches only the last
    // line.
    Action chain = actionActorDeliverLine(keys.back(), tapToContinue, std::move(onComplete));
    for (auto key = keys.rbegin() + 1; key != keys.rend(); ++key) {
        chain = actionActorDeliverLine(*key, true, std::move(chain));
    }
    return chain;
}

Room::Action Room::actionActorDeliverLine(const std::string& lineId, bool tapToContinue, Action onComplete) {
    return [this, lineId, tapToContinue, onComplete = std::move(onComplete)] {
        // Without a guide the chain ends here and onComplete does not run.
        if (!actor()) return;
        if (!actor()->visible() || !actor()->stage()) dispatchGameplayMessage("actor.show");
        // The next line of a chain shows before this line's used message.
        actor()->deliverLine(Language::shared().getText(lineId), tapToContinue, [this, lineId, onComplete] {
            Utility::execute(onComplete);
            dispatchGameplayMessage("actor.used." + lineId);
        });
    };
}
