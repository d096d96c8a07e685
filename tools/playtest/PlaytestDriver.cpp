/*
 * Turns script lines into input on a headless stage and checks what the game does in answer. Each
 * line is split into words and dispatched as one command, which yields nothing on success or the
 * reason of its failure; the first failure ends the run. Listeners on the watched room, the audio
 * hook and the trace sink print as things happen, and messages, events and sounds are also
 * recorded so that a later expect can look for them. A room must be watched, directly or through
 * the followed callback, before commands that need one can succeed.
 */
#include "PlaytestDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "HotspotPictures.h"
#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/Skin.h"
#include "escapes/events/GameplayEvent.h"
#include "export/ExporterTextField.h"
#include "export/IDocument.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Snapshot.h"
#include "platform/Trace.h"
#include "platform/events/TouchEvent.h"

namespace {

using platform::DisplayObject;
using platform::DisplayObjectPtr;
using Failure = std::optional<std::string>;

// Heard before the room's own listeners, so that a message's line comes before its sound.
constexpr int FIRST = 1;
// Pointer moves per drag, with one frame run after each.
constexpr int DRAG_STEPS = 10;

// A word that starts with # ends the line, so "press A.B # door" gives two words, while the # in
// "a#b" is kept. A blank or comment line gives no words.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        if (word.starts_with("#")) break;
        words.push_back(word);
    }
    return words;
}

// The whole text must be a number: "-5" is accepted, while "", "+5", "12px" and a value too large
// for an int give nothing.
std::optional<int> numberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Joins with single spaces, so runs of blanks in the script collapse to one. Starting past the
// last word gives an empty text.
std::string restOf(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

std::string hexOf(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// The ancestor itself counts as inside; a null object does not.
bool isInside(const DisplayObject* object, const DisplayObject* ancestor) {
    for (; object; object = object->parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

// Searches depth first, a parent before its children and the children in their order. The K of
// DOC[K] counts in this order, so changing the walk changes which document a script means. It goes
// on below a match, so nested documents of the same name are found too.
void collectDocuments(DisplayObject& object, const std::string& name, std::vector<IDocument*>& found) {
    if (auto* document = dynamic_cast<IDocument*>(&object); document && document->name() == name) {
        found.push_back(document);
    }
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) collectDocuments(*child, name, found);
    }
}

InteractiveSpritePtr objectOf(const IDocument& document, const std::string& name) {
    for (const auto& object : document.allObjects) {
        if (object->name() == name) return object;
    }
    return nullptr;
}

}  // namespace

PlaytestDriver::PlaytestDriver(platform::headless::HeadlessPlatform& platform, std::ostream& out)
    : platform_(platform), out_(out) {
    platform::setTraceSink([this](const std::string& line) { printTrace(line); });
    platform_.audio().onPlay = [this](const platform::headless::PlayedSound& sound) {
        print("sound", sound.name, &sounds_);
    };
}

// Both hooks capture this, so they are taken down before the driver goes; a trace or sound after
// that would otherwise call into a destroyed object.
PlaytestDriver::~PlaytestDriver() {
    platform::setTraceSink({});
    platform_.audio().onPlay = nullptr;
}

// With a record given, the text is also kept for expect, without its kind; with null it is just
// printed.
void PlaytestDriver::print(const std::string& kind, const std::string& text, Happenings* happenings) {
    out_ << kind << ' ' << text << '\n';
    if (happenings) happenings->seen.push_back(text);
}

void PlaytestDriver::printTrace(const std::string& text) { print("trace", text, nullptr); }

// The room, its scene stack and its inventory share one message listener, so messages from all
// three land in one record in the order heard. The records are not cleared here: what an earlier
// room did can still satisfy an expect.
void PlaytestDriver::watchRoom(const std::shared_ptr<Room>& room) {
    room_ = room;
    const platform::EventListener onMessage([this](platform::Event& event) {
        print("message", static_cast<GameplayEvent&>(event).message, &messages_);
    });
    room->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, onMessage, FIRST);
    room->sceneStack()->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, onMessage, FIRST);
    room->inventory()->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, onMessage, FIRST);
    for (const char* name : {Room::ROOM_CHANGED, Room::ROOM_FINISHED, "found"}) {
        room->addEventListener(name, [this](platform::Event& event) { print("event", event.type(), &events_); }, FIRST);
    }
}

void PlaytestDriver::followRooms(std::function<std::shared_ptr<Room>()> currentRoom, std::function<bool()> loading) {
    currentRoom_ = std::move(currentRoom);
    loading_ = std::move(loading);
}

// Watching the same room again would add its listeners twice and print each line twice, hence the
// comparison. When the callback answers no room, the last one stays watched.
void PlaytestDriver::followCurrentRoom() {
    if (!currentRoom_) return;
    if (auto room = currentRoom_(); room && room != room_) watchRoom(room);
}

std::optional<std::string> PlaytestDriver::awaitLoading() {
    if (!loading_) return std::nullopt;
    // Measured on the steady clock, as the time a worker thread takes is real time and not the
    // platform's.
    const auto deadline = std::chrono::steady_clock::now() + LOAD_TIMEOUT;
    while (loading_()) {
        if (std::chrono::steady_clock::now() > deadline) return "a level did not finish loading";
        // The workers decode in real time; frames go on meanwhile, as in the game.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform_.runFrame();
    }
    // Loading may have put a new room in place, which has to be watched before the next command
    // acts on it.
    followCurrentRoom();
    return std::nullopt;
}

// Advances in steps of at most one frame, the last one shorter if need be: with a 20 ms frame, 50
// ms would run as 20, 20 and 10. Frames run while a level loads are not taken off the requested
// time. A wait of 0 does nothing, not even wait for loading.
std::optional<std::string> PlaytestDriver::wait(int milliseconds) {
    for (double left = milliseconds; left > 0; left -= platform::headless::HeadlessPlatform::FRAME_MS) {
        platform_.advance(std::min(left, platform::headless::HeadlessPlatform::FRAME_MS));
        followCurrentRoom();
        if (auto failure = awaitLoading()) return failure;
    }
    return std::nullopt;
}

void PlaytestDriver::layOutStage() {
    laysOutStage_ = true;
    Configuration::reserveAdArea = false;
    Configuration::screenWidth = platform_.stage().stageWidth();
    Configuration::screenHeight = platform_.stage().stageHeight();
    // This may run before any room is watched; then the configuration alone is set, for a room
    // created later to find.
    if (room_ && room_->skin()) room_->skin()->refresh();
}

// Blank and comment lines are counted too, so the number after FAIL matches the script. The replay
// bytes are printed only when every line succeeded and a room was watched.
int PlaytestDriver::run(std::istream& script) {
    int lineNumber = 0;
    for (std::string line; std::getline(script, line);) {
        ++lineNumber;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        Failure failure;
        // An exception from the game becomes an ordinary failure of this line, reported with its
        // number, instead of ending the program.
        try {
            followCurrentRoom();
            failure = runCommand(words);
        } catch (const std::exception& error) {
            failure = std::string("the game threw: ") + error.what();
        }
        if (failure) {
            out_ << "FAIL line " << lineNumber << ": " << *failure << '\n';
            return 1;
        }
    }
    if (room_) out_ << "replay " << hexOf(room_->replay().bytes()) << '\n';
    return 0;
}

// A command whose room, inventory or actor is absent answers "wrong arguments" as well, not just
// one with a wrong count of words.
Failure PlaytestDriver::runCommand(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const size_t arguments = words.size() - 1;
    auto wrongArguments = [&]() -> Failure { return "wrong arguments for " + command; };
    if (command == "press" || command == "tap") {
        if (arguments != 1) return wrongArguments();
        return command == "press" ? press(words[1]) : tap(words[1]);
    }
    if (command == "item") {
        if (arguments != 1 || !room_ || !room_->inventory()) return wrongArguments();
        for (const auto& item : room_->inventory()->items()) {
            if (item->name() == words[1]) return pressAt(item, "item " + words[1]);
        }
        return "no item " + words[1] + " in the inventory";
    }
    if (command == "back") {
        if (arguments != 0 || !room_) return wrongArguments();
        return pressAt(room_->backButton(), "the back button");
    }
    if (command == "actor") {
        if (arguments != 0 || !room_ || !room_->actor()) return wrongArguments();
        return pressAt(room_->actor()->getChildByName("background"), "the guide's bubble");
    }
    if (command == "click" || command == "resize") {
        // The count is checked before words are indexed, so a short line ends in the
        // wrong-arguments answer and not in a read past the end.
        const auto x = arguments == 2 ? numberOf(words[1]) : std::nullopt;
        const auto y = arguments == 2 ? numberOf(words[2]) : std::nullopt;
        if (!x || !y) return wrongArguments();
        if (command == "click") {
            platform_.stage().injectTouchDown({double(*x), double(*y)});
        } else {
            if (*x <= 0 || *y <= 0) return wrongArguments();
            platform_.stage().resize(*x, *y);
            // The configuration holds its own copy of the stage size, which would go stale after a
            // resize.
            if (laysOutStage_) layOutStage();
        }
        return std::nullopt;
    }
    if (command == "drag") return drag(words);
    if (command == "key" || command == "wait") {
        const auto value = arguments == 1 ? numberOf(words[1]) : std::nullopt;
        // A key code may be negative here, a wait may not.
        if (!value || (command == "wait" && *value < 0)) return wrongArguments();
        if (command == "wait") return wait(*value);
        platform_.stage().injectKeyDown(*value);
        return std::nullopt;
    }
    if (command == "shot") {
        if (arguments != 1) return wrongArguments();
        return shot(words[1]);
    }
    if (command == "hotspots") {
        if (arguments != 0 || !room_ || room_->wasDisposed()) return wrongArguments();
        printHotspots();
        return std::nullopt;
    }
    if (command == "scene") {
        if (arguments != 0 || !room_ || room_->wasDisposed()) return wrongArguments();
        print("scene", topSceneName(), nullptr);
        return std::nullopt;
    }
    if (command == "expect") return expect(words);
    return "unknown command " + command;
}

std::vector<IDocument*> PlaytestDriver::documentsOnStage(const std::string& name) const {
    std::vector<IDocument*> found;
    collectDocuments(platform_.stage(), name, found);
    return found;
}

// Splits at the first dot, then looks for an ordinal: "HALL[2].DOOR" means DOOR in the second HALL
// on the stage. Ordinals start at 1. The reason is set whenever null is returned.
InteractiveSpritePtr PlaytestDriver::findObject(const std::string& objectName, std::string& reason) const {
    const auto dot = objectName.find('.');
    if (dot == std::string::npos) {
        reason = "not an object name: " + objectName;
        return nullptr;
    }
    std::string document = objectName.substr(0, dot);
    const std::string object = objectName.substr(dot + 1);
    std::optional<int> ordinal;
    if (const auto bracket = document.find('['); bracket != std::string::npos && document.ends_with("]")) {
        ordinal = numberOf(document.substr(bracket + 1, document.size() - bracket - 2));
        document = document.substr(0, bracket);
        if (!ordinal || *ordinal < 1) {
            reason = "not an object name: " + objectName;
            return nullptr;
        }
    }
    std::vector<IDocument*> candidates = documentsOnStage(document);
    if (ordinal) {
        // The ordinal is at least 1 by now, so this upper check is all that the index below still
        // needs.
        if (static_cast<size_t>(*ordinal) > candidates.size()) {
            reason = "no " + document + " number " + std::to_string(*ordinal) + " on the stage";
            return nullptr;
        }
        candidates = {candidates[*ordinal - 1]};
    } else if (room_ && !room_->wasDisposed()) {
        // Without an ordinal the room's own scenes are candidates too, after those on the stage,
        // so an object of a scene not now displayed can be found. A scene on the stage may be
        // listed twice, which does not change the result.
        for (const auto& scene : room_->scenes()) {
            if (scene->name() == document) candidates.push_back(scene.get());
        }
    }
    // An enabled object wins over a disabled one found earlier. The first disabled match is still
    // returned if there is no better, which is what lets "expect hidden" find its object.
    InteractiveSpritePtr first;
    for (IDocument* candidate : candidates) {
        InteractiveSpritePtr found = objectOf(*candidate, object);
        if (found && found->enabled()) return found;
        if (!first) first = found;
    }
    if (!first) reason = "no object " + objectName;
    return first;
}

// Bounds are taken in stage coordinates, as the injected touches use them: x 100 and width 50 give
// 125.
platform::Point PlaytestDriver::centreOf(const DisplayObject& object) const {
    const auto* sprite = dynamic_cast<const platform::Sprite*>(&object);
    const DisplayObject& area = sprite && sprite->hitArea() ? *sprite->hitArea() : object;
    const platform::Rectangle bounds = area.getBounds(&platform_.stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

std::string PlaytestDriver::describeHit(const DisplayObjectPtr& hit) const {
    if (hit.get() == &platform_.stage()) return "nothing";
    if (const auto* sprite = dynamic_cast<const InteractiveSprite*>(hit.get()); sprite && !sprite->documentName.empty()) {
        return sprite->documentName + "." + sprite->name();
    }
    return hit->name();
}

Failure PlaytestDriver::press(const std::string& objectName) {
    std::string reason;
    InteractiveSpritePtr target = findObject(objectName, reason);
    if (!target) return reason;
    return pressAt(target, objectName);
}

// Tests what lies under the target's centre before touching it, so a target covered by something
// else fails with the name of what was hit. A hit on a descendant of the target counts as a hit on
// the target.
Failure PlaytestDriver::pressAt(const DisplayObjectPtr& target, const std::string& what) {
    if (!target || !target->stage()) return what + " is not on the stage";
    const platform::Point point = centreOf(*target);
    const DisplayObjectPtr hit = platform_.stage().hitTest(point);
    if (!isInside(hit.get(), target.get())) return "pressing " + what + " hit " + describeHit(hit);
    platform_.stage().injectTouchDown(point);
    return std::nullopt;
}

// Sends the event straight to the object without a hit test, so unlike press it reaches an object
// that is covered or off the stage.
Failure PlaytestDriver::tap(const std::string& objectName) {
    std::string reason;
    InteractiveSpritePtr target = findObject(objectName, reason);
    if (!target) return reason;
    platform::TouchEvent event(platform::TouchEvent::TOUCH_DOWN, centreOf(*target));
    target->dispatchEvent(event);
    return std::nullopt;
}

Failure PlaytestDriver::drag(const std::vector<std::string>& words) {
    // Three words name an object to drop on, four give the stage coordinates of the drop.
    if (words.size() != 3 && words.size() != 4) return "wrong arguments for drag";
    std::string reason;
    InteractiveSpritePtr target = findObject(words[1], reason);
    if (!target) return reason;
    platform::Point end;
    if (words.size() == 4) {
        const auto x = numberOf(words[2]);
        const auto y = numberOf(words[3]);
        if (!x || !y) return "wrong arguments for drag";
        end = {double(*x), double(*y)};
    } else {
        InteractiveSpritePtr goal = findObject(words[2], reason);
        if (!goal) return reason;
        end = centreOf(*goal);
    }
    // Both ends are fixed before the press, because the press may make the game move the target or
    // the goal.
    const platform::Point start = centreOf(*target);
    if (Failure failure = pressAt(target, words[1])) return failure;
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        // Going from x 100 to 300, step 1 is at 120 and step 10 at 300, so the last move is
        // already where the pointer goes up.
        const double k = double(step) / DRAG_STEPS;
        platform_.stage().injectPointerMove({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k});
        platform_.runFrame();
    }
    platform_.stage().injectPointerUp(end);
    return std::nullopt;
}

// A match moves the mark past everything seen so far, not just past the match: after a, b, c,
// expecting b makes a following expect of c fail until c happens again. A failed search leaves the
// mark where it was.
Failure PlaytestDriver::expectSince(Happenings& happenings, const std::string& kind, const std::string& text) {
    for (size_t i = happenings.expectedUpTo; i < happenings.seen.size(); ++i) {
        if (happenings.seen[i] != text) continue;
        happenings.expectedUpTo = happenings.seen.size();
        return std::nullopt;
    }
    return "no " + kind + " " + text + " since the previous expect " + kind;
}

Failure PlaytestDriver::expect(const std::vector<std::string>& words) {
    if (words.size() < 3) return "wrong arguments for expect";
    const std::string& kind = words[1];
    const std::string text = restOf(words, 2);
    if (kind == "message") return expectSince(messages_, kind, text);
    if (kind == "event") return expectSince(events_, kind, text);
    if (kind == "sound") return expectSince(sounds_, kind, text);
    if (kind == "text") {
        std::string reason;
        InteractiveSpritePtr object = findObject(words[2], reason);
        if (!object) return reason;
        const auto* field = dynamic_cast<const ExporterTextField*>(object.get());
        if (!field) return words[2] + " is not a text";
        // With nothing after the object's name the wanted text is empty, which checks that the
        // field shows nothing.
        const std::string wanted = restOf(words, 3);
        if (field->text() != wanted) return words[2] + " shows \"" + field->text() + "\", not \"" + wanted + "\"";
        return std::nullopt;
    }
    if (kind == "shown" || kind == "hidden") {
        std::string reason;
        InteractiveSpritePtr object = findObject(text, reason);
        if (!object) return reason;
        // Shown and hidden are judged by enabled(), not by visible() or by being on the stage.
        if (object->enabled() != (kind == "shown")) return text + " is not " + kind;
        return std::nullopt;
    }
    // The kinds above work without a room; those below read it. With no live room an unknown kind
    // also ends here.
    if (!room_ || room_->wasDisposed()) return "no room to expect " + kind + " of";
    if (kind == "scene") {
        const std::string shown = topSceneName();
        if (shown != text) return "the top scene is " + shown + ", not " + text;
        return std::nullopt;
    }
    if (kind == "item") {
        for (const auto& item : room_->inventory()->items()) {
            if (item->name() == text) return std::nullopt;
        }
        return "no item " + text + " in the inventory";
    }
    return "unknown expectation " + kind;
}

void PlaytestDriver::printHotspots() {
    print("hotspots", topSceneName(), nullptr);
    // With no top scene, or one that is not a document, the cast gives null and the heading line
    // stands alone.
    auto* document = dynamic_cast<IDocument*>(room_->sceneStack()->topScene().get());
    if (!document) return;
    for (const auto& hotspot : HotspotPictures::of(platform_.stage(), *document)) {
        const auto& area = hotspot.hitArea;
        std::ostringstream line;
        // The line reads name, x, y, width, height and the picture share in percent, each number
        // rounded: a share of 0.256 prints as 26.
        line << hotspot.name << ' ' << std::lround(area.x) << ' ' << std::lround(area.y) << ' '
             << std::lround(area.width) << ' ' << std::lround(area.height) << ' '
             << std::lround(hotspot.pictureShare * 100);
        print("hotspot", line.str(), nullptr);
    }
}

// Reads room_ unchecked, so callers make sure first that there is a room.
std::string PlaytestDriver::topSceneName() const {
    const auto top = room_->sceneStack()->topScene();
    return top ? top->name() : "no scene";
}

// Draws the stage as it is now, without running a frame first. A missing image and a failed write
// give the same answer.
Failure PlaytestDriver::shot(const std::string& file) {
    platform::Stage& stage = platform_.stage();
    const auto image = platform::renderToBitmapData(stage, stage.stageWidth(), stage.stageHeight());
    if (!image || !platform::files::writeBytes(file, platform::encodePng(*image))) return "cannot write " + file;
    return std::nullopt;
}
