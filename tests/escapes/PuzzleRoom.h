#pragma once

// A room of the lock and puzzle fixture documents that a test wires itself:
// the wiring runs in the constructor, as a level's does, so that the replay
// round trip can build the same room again. The key and the hammer of the
// items document are in the inventory from the start.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BlocksRoom.h"
#include "tests/fixtures/FixtureItems.h"
#include "tests/fixtures/LocksPanel.h"
#include "tests/fixtures/PuzzlesBoard.h"
#include "tests/fixtures/PuzzlesWorkshop.h"
#include "ReplayRoundTrip.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"
#include "util/packageFormats/EmptyPackage.h"

namespace escapes_test {

class PuzzleRoom : public Room {
public:
    using Wiring = std::function<void(PuzzleRoom&)>;
    enum class Start { Locks, Board, Workshop };

    static constexpr int SEED = 5;

    PuzzleRoom(const Wiring& wiring, Start start) : Room(std::make_shared<EmptyPackage>(), SEED, true) {
        items = createScene<FixtureItems>();
        locks = createScene<LocksPanel>();
        board = createScene<PuzzlesBoard>();
        workshop = createScene<PuzzlesWorkshop>();
        // Held before the first frame, without the adding's animation, so
        // that a rebuilt room starts as settled as the live one.
        Transition::enabled = false;
        inventory()->addItem(items->key, false);
        inventory()->addItem(items->hammer, false);
        Transition::enabled = true;
        wiring(*this);
        startRoom(start == Start::Locks ? std::shared_ptr<IDocument>(locks)
                  : start == Start::Board ? std::shared_ptr<IDocument>(board)
                                          : std::shared_ptr<IDocument>(workshop));
    }

    // Counters the callbacks of a test write into, beside the documents.
    std::vector<std::string> calls;

    std::shared_ptr<FixtureItems> items;
    std::shared_ptr<LocksPanel> locks;
    std::shared_ptr<PuzzlesBoard> board;
    std::shared_ptr<PuzzlesWorkshop> workshop;
};

using PuzzleRoomPtr = std::shared_ptr<PuzzleRoom>;

// The callbacks' record, for the round trip's extra state.
inline std::vector<std::string> puzzleCalls(PuzzleRoom& room) { return room.calls; }

// A callback that notes its name in the room.
inline Room::Action note(PuzzleRoom& room, const std::string& name) {
    return [&room, name] { room.calls.push_back(name); };
}

// The stage point over a sprite's own origin plus an offset inside it.
inline platform::Point stagePointIn(const platform::DisplayObject& sprite, double dx = 5, double dy = 5) {
    return sprite.localToGlobal({dx, dy});
}

// A player's touch at a sprite: it lands only where the sprite takes touches
// (with the empty package, only areas have content to land on).
inline void touch(platform::headless::HeadlessPlatform& headless, const platform::DisplayObject& sprite) {
    headless.stage().injectTouchDown(stagePointIn(sprite));
}

// A fresh room and its round trip, for tests that play a room and then
// rebuild it from every cut of its stream.
struct PuzzlePlay {
    PuzzlePlay(platform::headless::HeadlessPlatform& headless, PuzzleRoom::Wiring wiring, PuzzleRoom::Start start)
        : headless(headless),
          trip(headless, [wiring, start] { return std::make_shared<PuzzleRoom>(wiring, start); }, puzzleCalls),
          room(trip.freshRoom()) {}

    // A tap straight at the sprite, then a checkpoint once everything has settled.
    void tapAndCheck(const std::shared_ptr<platform::DisplayObject>& sprite) {
        tap(sprite);
        trip.checkpoint(*room);
        settledCuts.push_back({room->replay().bytes(), trip.snapshot(*room)});
    }

    // For tweens of a fixed length, which go on after playback as they do
    // after a live tap: every cut rebuilds its state once they have ended.
    void expectEveryCutRebuildsOnceSettled() {
        for (size_t cut = 0; cut < settledCuts.size(); ++cut) {
            SCOPED_TRACE("cut after input " + std::to_string(cut + 1));
            auto rebuilt = trip.freshRoom();
            rebuilt->loadFromReplay(ByteArray(settledCuts[cut].first));
            headless.advance(1000);
            EXPECT_EQ(rebuilt->replay().bytes(), settledCuts[cut].first);
            EXPECT_EQ(trip.snapshot(*rebuilt), settledCuts[cut].second);
            rebuilt->dispose();
            headless.stage().removeChild(rebuilt);
        }
    }

    platform::headless::HeadlessPlatform& headless;
    ReplayRoundTrip<PuzzleRoom> trip;
    PuzzleRoomPtr room;
    std::vector<std::pair<std::vector<uint8_t>, std::vector<std::string>>> settledCuts;
};

}  // namespace escapes_test
