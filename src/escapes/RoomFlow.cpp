// The building blocks of Room that combine actions.

#include <memory>
#include <utility>

#include "escapes/Room.h"
#include "util/Utility.h"

// Combines actions into a single one that decides on every run what to execute. Predicates are
// asked when the result runs, not when it is built, and a missing predicate counts as true. The
// results are ordinary actions, so they can be nested in each other.
Room::Action Room::actionMultiple(std::vector<Action> actions, Predicate predicate) {
    return [actions = std::move(actions), predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        for (const Action& action : actions) Utility::execute(action);
    };
}

Room::Action Room::actionGate(Predicate predicate, Action success, Action fail) {
    return [predicate = std::move(predicate), success = std::move(success), fail = std::move(fail)] {
        Utility::execute(evaluatePredicate(predicate) ? success : fail);
    };
}

Room::Action Room::actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions) {
    return [predicatesAndActions = std::move(predicatesAndActions)] {
        // The order of the pairs matters: the first predicate that holds wins and later ones are
        // not asked.
        for (const auto& [predicate, action] : predicatesAndActions) {
            if (!evaluatePredicate(predicate)) continue;
            Utility::execute(action);
            return;
        }
    };
}

Room::Action Room::actionOnce(Action action, Predicate predicate) {
    // The flag is shared because copying the action copies its captures; all copies together get
    // one run.
    return [action = std::move(action), predicate = std::move(predicate), first = std::make_shared<bool>(true)] {
        // A refusing predicate does not use up that run.
        if (!evaluatePredicate(predicate) || !*first) return;
        Utility::execute(action);
        *first = false;
    };
}
