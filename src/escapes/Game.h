#pragma once

#include <functional>
#include <memory>
#include <string>

#include "util/packageFormats/IPackage.h"

class Room;
class Skin;

// The engine's side of level creation: loads a level's content bundle,
// builds the level class found under prefix + number (a bare Room when
// there is none) and hands the finished room over. The engine knows no
// level: the game hands it the lookup of its level classes.
class Game {
public:
    using RoomReady = std::function<void(std::shared_ptr<Room>)>;
    // Constructs a level with its content package and seed; the room is
    // complete when it returns.
    using LevelFactory = std::function<std::shared_ptr<Room>(std::shared_ptr<IPackage> packageBacking, int seed)>;
    // Finds a level class by its full name ("quorlith.game::Room7"); an
    // empty factory when none bears it. Until it is set no class exists.
    using LevelLookup = std::function<LevelFactory(const std::string& fullName)>;
    static LevelLookup levelClasses;

    // Raised by a package whose loading failed.
    static constexpr const char* LOAD_FAILED = IPackage::LOAD_FAILED;

    // Hands the room to onRoomReady at once (no bundle: an empty package; a
    // bundle loaded already, read ahead say) or once the bundle has loaded;
    // when the bundle fails to load, no room is built and onLoadFailed runs
    // instead.
    static void createRoom(const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin,
                           RoomReady onRoomReady, std::function<void()> onLoadFailed = {});
    // Starts reading and decoding the bundle that createRoom will load for
    // the same level, so that the load finds it done or under way while the
    // answered reader is kept; none when there is nothing to read.
    static std::shared_ptr<const IPackage> prefetchRoom(const std::string& prefix, int roomNumber);
    // The same with a package that the caller made: loads it from the
    // bundle path (relative to the data directory), then builds.
    static void createRoomFromPackage(std::shared_ptr<IPackage> package, const std::string& bundlePath,
                                      const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin,
                                      RoomReady onRoomReady, std::function<void()> onLoadFailed = {});
    // Whether a level class bears the name prefix + number.
    static bool roomClassExists(const std::string& prefix, int roomNumber);

private:
    // The part of the prefix after "::": "Room" or "RoomSpecial".
    static std::string className(const std::string& prefix);
    // The level's bundle folder, relative to the data directory.
    static std::string bundlePath(const std::string& prefix, int roomNumber);
    static bool bundleExists(const std::string& bundlePath);
    static void build(const std::shared_ptr<IPackage>& package, const std::string& prefix, int roomNumber,
                      std::shared_ptr<Skin> skin, const RoomReady& onRoomReady);
};
