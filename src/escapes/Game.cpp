/*
 * Turns a prefix and a room number into a finished room: finds the level's bundle, gets it loaded,
 * and passes it with a seed to the level's factory or to a plain Room. Control runs from
 * createRoom straight to build when there is no bundle or it is already loaded, and otherwise
 * through createRoomFromPackage, whose listeners wait for the package to complete or fail. Each
 * route that succeeds ends in build, where the room is constructed and configured. The calls share
 * no state but levelClasses, which must be set before a room is built if its level class is to be
 * found.
 */
#include "escapes/Game.h"

#include "escapes/Room.h"
#include "escapes/Skin.h"
#include "escapes/objects/LevelNumber.h"
#include "platform/Trace.h"
#include "util/FileUtility.h"
#include "util/Platform.h"
#include "util/Utility.h"
#include "util/packageFormats/BundlePackage.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

// Compared with className's result, so neither the namespace nor the room number counts.
const char* const SPECIAL_CLASS_NAME = "RoomSpecial";

// A package on its way to "complete" or LOAD_FAILED.
struct Loading {
    std::shared_ptr<IPackage> package;
    platform::EventListener complete;
    platform::EventListener failed;

    // A running listener stays alive until its dispatch ends.
    void stop() {
        package->removeEventListener(platform::Event::COMPLETE, complete);
        package->removeEventListener(Game::LOAD_FAILED, failed);
        // Both listeners capture the Loading that holds them, a cycle that would never be freed if
        // they were not emptied here. Removal comes first because it needs the listeners to name
        // what is removed.
        complete = {};
        failed = {};
    }
};

// The factory of the class under that name, empty when there is none.
Game::LevelFactory findLevelClass(const std::string& fullName) {
    // Calling an empty std::function throws, so an unset lookup answers with an empty factory
    // instead.
    return Game::levelClasses ? Game::levelClasses(fullName) : Game::LevelFactory{};
}

}  // namespace

Game::LevelLookup Game::levelClasses;

std::string Game::className(const std::string& prefix) {
    // Cuts at the first "::" and skips both colons: "quorlith.game::Room" gives "Room".
    const auto separator = prefix.find("::");
    return separator == std::string::npos ? prefix : prefix.substr(separator + 2);
}

bool Game::roomClassExists(const std::string& prefix, int roomNumber) {
    return static_cast<bool>(findLevelClass(prefix + std::to_string(roomNumber)));
}

std::string Game::bundlePath(const std::string& prefix, int roomNumber) {
    // "quorlith.game::Room" with 7 gives "Rooms/Room7". Prefixes that differ only before the "::"
    // share a bundle.
    return "Rooms/" + className(prefix) + std::to_string(roomNumber);
}

bool Game::bundleExists(const std::string& bundlePath) {
    return FileUtility::isSupported() && Platform::fileExists(bundlePath);
}

std::shared_ptr<const IPackage> Game::prefetchRoom(const std::string& prefix, int roomNumber) {
    const std::string path = bundlePath(prefix, roomNumber);
    // The path is built and resolved just as in createRoom, so that both name the same bundle.
    return bundleExists(path) ? BundlePackage::prefetch(Platform::resolvePath(path)) : nullptr;
}

void Game::createRoom(const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin, RoomReady onRoomReady,
                      std::function<void()> onLoadFailed) {
    // The local name hides the static function, hence the qualified call.
    const std::string bundlePath = Game::bundlePath(prefix, roomNumber);
    if (bundleExists(bundlePath)) {
        auto package = std::make_shared<BundlePackage>();
        // A bundle read ahead has sent "complete" already: waiting a turn
        // for a second one would only hold the room back by a frame.
        if (package->holdLoaded(Platform::resolvePath(bundlePath))) {
            build(package, prefix, roomNumber, std::move(skin), onRoomReady);
            return;
        }
        createRoomFromPackage(std::move(package), bundlePath, prefix, roomNumber, std::move(skin),
                              std::move(onRoomReady), std::move(onLoadFailed));
        return;
    }
    platform::trace("Room bundle not found:", bundlePath);
    build(std::make_shared<EmptyPackage>(), prefix, roomNumber, std::move(skin), onRoomReady);
}

void Game::createRoomFromPackage(std::shared_ptr<IPackage> package, const std::string& bundlePath,
                                 const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin,
                                 RoomReady onRoomReady, std::function<void()> onLoadFailed) {
    // The listeners keep the package alive while it loads; whichever runs
    // first drops both, which lets it go.
    auto loading = std::make_shared<Loading>();
    loading->package = package;
    // Captures by value, since the referenced arguments may be gone by the time the event arrives.
    loading->complete = platform::EventListener(
        [loading, prefix, roomNumber, skin, onRoomReady](platform::Event&) {
            // Stopping before build means that neither listener is still registered while level
            // code and onRoomReady run.
            loading->stop();
            build(loading->package, prefix, roomNumber, skin, onRoomReady);
        });
    loading->failed = platform::EventListener([loading, bundlePath, onLoadFailed](platform::Event&) {
        loading->stop();
        platform::trace("Room bundle failed to load:", bundlePath);
        Utility::execute(onLoadFailed);
    });
    package->addEventListener(platform::Event::COMPLETE, loading->complete);
    package->addEventListener(LOAD_FAILED, loading->failed);
    package->load(Platform::resolvePath(bundlePath));
}

void Game::build(const std::shared_ptr<IPackage>& package, const std::string& prefix, int roomNumber,
                 std::shared_ptr<Skin> skin, const RoomReady& onRoomReady) {
    const std::string fullName = prefix + std::to_string(roomNumber);
    const bool special = className(prefix) == SPECIAL_CLASS_NAME;
    // Special room 3 gets seed 103, ordinary room 3 gets 3. Room's seeded puzzles add this to
    // their own seed, so another formula would change their layouts.
    const int seed = special ? 100 + roomNumber : roomNumber;
    std::shared_ptr<Room> room;
    if (const LevelFactory factory = findLevelClass(fullName)) {
        room = factory(package, seed);
    } else {
        platform::trace("Room class doesn't exist -", fullName);
        room = std::make_shared<Room>(package, seed);
    }
    // The level's constructor has already finished, so it cannot rely on the number, level display
    // or skin set from here on.
    room->setRoomNumber(roomNumber);
    room->levelNumber()->setLevel(special ? LevelNumber::LEVEL_SPECIAL : roomNumber);
    room->setSkin(std::move(skin));
    Utility::execute(onRoomReady, room);
}
