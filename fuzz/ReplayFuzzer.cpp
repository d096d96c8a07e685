// Replay streams into level 1, built through level creation as the game
// builds it. The input, after the stream's header, is played twice: once
// dispatched at once as a resume plays it, once pressed live on the stage
// as a player would (each record's target pressed at its centre, whatever
// the press then hits). Either way the stream that the room recorded,
// replayed into a second room, must rebuild the same room.

#include <chrono>
#include <thread>

#include "FuzzSupport.h"
#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "game/GameMain.h"
#include "platform/display/Stage.h"
#include "util/ByteArray.h"
#include "util/Platform.h"

namespace {

constexpr int LEVEL = 1;
// Enough for every animation of a live input to end, as a player waits.
constexpr double SETTLE_MS = 1500;

void setUpOnce() {
    static const bool done = [] {
        auto& headless = fuzz::headless();
        Platform::init(Platform::TEST);
        Configuration::reserveAdArea = false;
        Configuration::screenWidth = headless.stage().stageWidth();
        Configuration::screenHeight = headless.stage().stageHeight();
        GameMain::init();
        return true;
    }();
    (void)done;
}

std::shared_ptr<Room> createLevel() {
    auto& headless = fuzz::headless();
    std::shared_ptr<Room> room;
    GameMain::createRoom(LEVEL, [&room](std::shared_ptr<Room> ready) { room = std::move(ready); },
                         [] { fuzz::broken("level 1 could not be built"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!room && std::chrono::steady_clock::now() < deadline) {
        headless.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    fuzz::require(room != nullptr, "level 1 was not built in time");
    headless.stage().addChild(room);
    return room;
}

void remove(const std::shared_ptr<Room>& room) {
    room->dispose();
    fuzz::headless().stage().removeChild(room);
}

// What a player could tell apart, once animations have ended.
std::vector<std::string> stateOf(Room& room) {
    std::vector<std::string> lines;
    for (const auto& document : room.scenes()) {
        std::string line = document->name();
        for (const auto& object : document->allObjects) line += object->enabled() ? '1' : '0';
        lines.push_back(line);
    }
    const SceneStack& stack = *room.sceneStack();
    lines.push_back("scenes " + std::to_string(stack.sceneRecordCount()) + " " +
                    (stack.topScene() ? stack.topScene()->name() : "none"));
    std::string items = "inventory";
    for (const auto& item : room.inventory()->items()) items += " " + item->name();
    const auto& selected = room.inventory()->selectedItem();
    lines.push_back(items + " selected " + (selected ? selected->name() : "none"));
    if (const auto& actor = room.actor()) {
        lines.push_back("guide " + actor->line() + " " + std::to_string(actor->waitingLineCount()));
    }
    std::string diamonds = "diamonds";
    for (int id = 0; id < 15; ++id) diamonds += room.wasDiamondFound(id) ? '1' : '0';
    lines.push_back(diamonds);
    lines.push_back("back " + std::to_string(room.backButtonEnabled()));
    return lines;
}

// The centre of the target's hit area (or of the target), on the stage.
platform::Point centreOf(const platform::DisplayObject& object) {
    const auto* sprite = dynamic_cast<const platform::Sprite*>(&object);
    const platform::DisplayObject& area = sprite && sprite->hitArea() ? *sprite->hitArea() : object;
    const platform::Rectangle bounds = area.getBounds(&fuzz::headless().stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

// The record's target: the back button, the guide's bubble, or an object of a document.
std::shared_ptr<platform::DisplayObject> targetOf(Room& room, const std::vector<uint8_t>& stream, size_t& at) {
    const uint8_t code = stream[at++];
    if (code == 0) return room.backButton();
    if (code == 1) return room.actor() ? room.actor()->getChildByName("background") : nullptr;
    if (at >= stream.size()) return nullptr;
    const uint8_t index = stream[at++];
    const size_t document = code - 2u;
    if (document >= room.scenes().size() || index >= room.scenes()[document]->allObjects.size()) return nullptr;
    return room.scenes()[document]->allObjects[index];
}

void pressLive(Room& room, const std::vector<uint8_t>& stream) {
    auto& headless = fuzz::headless();
    for (size_t at = 2; at < stream.size() && !room.wasDisposed();) {
        const auto target = targetOf(room, stream, at);
        if (!target || !target->stage()) continue;
        headless.stage().injectTouchDown(centreOf(*target));
        headless.advance(SETTLE_MS);
    }
    headless.advance(5 * SETTLE_MS);
}

// The recorded stream of a room, replayed into a fresh one, rebuilds it.
void expectRebuilt(Room& played) {
    const std::vector<uint8_t> recorded = played.replay().bytes();
    const std::vector<std::string> state = stateOf(played);
    const auto rebuilt = createLevel();
    rebuilt->loadFromReplay(ByteArray(recorded));
    fuzz::headless().advance(5 * SETTLE_MS);
    fuzz::require(rebuilt->replay().bytes() == recorded, "a replayed stream recorded other inputs");
    fuzz::require(stateOf(*rebuilt) == state, "a replayed stream rebuilt another room");
    remove(rebuilt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    std::vector<uint8_t> stream = {1, 2};
    stream.insert(stream.end(), data, data + size);

    const auto resumed = createLevel();
    resumed->loadFromReplay(ByteArray(stream));
    fuzz::headless().advance(5 * SETTLE_MS);
    expectRebuilt(*resumed);
    remove(resumed);

    const auto live = createLevel();
    pressLive(*live, stream);
    expectRebuilt(*live);
    remove(live);
    return 0;
}
