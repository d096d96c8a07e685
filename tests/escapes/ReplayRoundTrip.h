#pragma once

// Proves that a room's replay stream rebuilds it: the state a player could
// see, as lines, and a round trip of the stream into a fresh room, for the
// whole stream and for the stream as it stood after every input.
//
//   ReplayRoundTrip<MyRoom> trip(headless, [] { return std::make_shared<MyRoom>(); });
//   auto live = trip.freshRoom();
//   tap(live->main->door);
//   trip.checkpoint(*live);          // after each input
//   ...
//   trip.expectEveryCutRebuilds();

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "platform/headless/HeadlessPlatform.h"

namespace escapes_test {

inline std::string rounded(double value) {
    std::ostringstream out;
    out << std::round(value * 100) / 100;
    return out.str();
}

inline std::string describe(const platform::DisplayObject& object) {
    return object.name() + " visible=" + std::to_string(object.visible()) + " alpha=" + rounded(object.alpha()) +
           " x=" + rounded(object.x()) + " y=" + rounded(object.y()) + " scale=" + rounded(object.scaleX()) +
           " rotation=" + rounded(object.rotation());
}

// One line per thing a player could tell apart: every object of every
// document (enabled state, correct flag, presentation), the scene stack, the
// back button, the inventory and its selection, the guide and the found
// diamonds. Take it once animations have ended.
inline std::vector<std::string> roomSnapshot(Room& room) {
    std::vector<std::string> lines;
    for (const auto& document : room.scenes()) {
        lines.push_back("document " + describe(*document->sprite()));
        for (const auto& object : document->allObjects) {
            lines.push_back(document->name() + "[" + std::to_string(object->index) + "] " + describe(*object) +
                            " enabled=" + std::to_string(object->enabled()) +
                            " correct=" + std::to_string(object->isCorrect));
        }
    }
    const SceneStack& stack = *room.sceneStack();
    lines.push_back("scenes " + std::to_string(stack.sceneRecordCount()) + " top " +
                    (stack.topScene() ? stack.topScene()->name() : "none"));
    const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stack.getChildByName("container"));
    for (const auto& content : container->children()) lines.push_back("scene content " + describe(*content));
    lines.push_back("back button visible=" + std::to_string(room.backButton()->visible()));
    std::string items = "inventory";
    for (const auto& item : room.inventory()->items()) items += " " + item->name();
    lines.push_back(items);
    const auto& selected = room.inventory()->selectedItem();
    lines.push_back("selected " + (selected ? selected->name() : std::string("none")));
    if (const auto& actor = room.actor()) {
        lines.push_back("guide visible=" + std::to_string(actor->visible()) + " line=" + actor->line() +
                        " waits=" + std::to_string(actor->tapToContinue()) +
                        " waiting lines=" + std::to_string(actor->waitingLineCount()));
    }
    std::string diamonds = "diamonds";
    for (int id = 0; id < 15; ++id) {
        if (room.wasDiamondFound(id)) diamonds += " " + std::to_string(id);
    }
    lines.push_back(diamonds);
    return lines;
}

template <class R>
class ReplayRoundTrip {
public:
    // makeRoom builds the room as the level does (constructor done, not on the stage).
    // extraState adds lines for state outside the documents (the level's flags).
    ReplayRoundTrip(platform::headless::HeadlessPlatform& headless, std::function<std::shared_ptr<R>()> makeRoom,
                    std::function<std::vector<std::string>(R&)> extraState = {})
        : headless_(headless), makeRoom_(std::move(makeRoom)), extraState_(std::move(extraState)) {}

    // A new room on the stage, as the shell shows it.
    std::shared_ptr<R> freshRoom() {
        std::shared_ptr<R> room = makeRoom_();
        headless_.stage().addChild(room);
        return room;
    }

    // Every line of the state, the room's own and the extra ones.
    std::vector<std::string> snapshot(R& room) {
        std::vector<std::string> lines = roomSnapshot(room);
        if (extraState_) {
            for (std::string& line : extraState_(room)) lines.push_back(std::move(line));
        }
        return lines;
    }

    // After a live input: lets every animation end, then keeps the stream and the state.
    void checkpoint(R& live, double settleMs = 5000) {
        headless_.advance(settleMs);
        cuts_.push_back({live.replay().bytes(), snapshot(live)});
    }

    // The stream into a fresh room: the same state, the same stream recorded
    // again, and no sound played.
    void expectRebuilds(const std::vector<uint8_t>& stream, const std::vector<std::string>& expected) {
        std::shared_ptr<R> rebuilt = freshRoom();
        const size_t soundsBefore = headless_.audio().played.size();
        rebuilt->loadFromReplay(ByteArray(stream));
        EXPECT_EQ(headless_.audio().played.size(), soundsBefore) << "a sound played during playback";
        EXPECT_EQ(rebuilt->replay().bytes(), stream);
        EXPECT_EQ(snapshot(*rebuilt), expected);
        rebuilt->dispose();
        headless_.stage().removeChild(rebuilt);
    }

    // Resume at any moment: every checkpoint's stream rebuilds its state.
    void expectEveryCutRebuilds() {
        for (size_t cut = 0; cut < cuts_.size(); ++cut) {
            SCOPED_TRACE("cut after input " + std::to_string(cut + 1));
            expectRebuilds(cuts_[cut].stream, cuts_[cut].state);
        }
    }

    size_t cutCount() const { return cuts_.size(); }

private:
    struct Cut {
        std::vector<uint8_t> stream;
        std::vector<std::string> state;
    };

    platform::headless::HeadlessPlatform& headless_;
    std::function<std::shared_ptr<R>()> makeRoom_;
    std::function<std::vector<std::string>(R&)> extraState_;
    std::vector<Cut> cuts_;
};

}  // namespace escapes_test
