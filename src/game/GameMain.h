#pragma once

#include <functional>
#include <memory>

class Room;

// The game's side of level creation: the names of its level classes, the
// scarab ids, the secret level's number and the start-up initialisation.
class GameMain {
public:
    static constexpr const char* CLASS_PREFIX = "quorlith.game::Room";
    static constexpr const char* CLASS_SPECIAL_PREFIX = "quorlith.game::RoomSpecial";
    static constexpr int SPECIAL_ROOM = 666;

    static constexpr int DIAMOND_1 = 0;
    static constexpr int DIAMOND_2 = 1;
    static constexpr int DIAMOND_3 = 2;
    static constexpr int DIAMOND_4 = 3;
    static constexpr int DIAMOND_5 = 4;
    static constexpr int DIAMOND_6 = 5;
    static constexpr int DIAMOND_7 = 6;
    static constexpr int DIAMOND_8 = 7;
    static constexpr int DIAMOND_9 = 8;
    static constexpr int DIAMOND_10 = 9;
    static constexpr int DIAMOND_11 = 10;
    static constexpr int DIAMOND_12 = 11;
    static constexpr int DIAMOND_13 = 12;
    static constexpr int DIAMOND_14 = 13;
    static constexpr int DIAMOND_15 = 14;

    // Language, then the settings' override files; once, before any screen.
    static void init();

    // Builds the level with this level number (from 666 on the secret
    // levels) and hands it to onRoomReady, at once or once its bundle has
    // loaded; onLoadFailed runs instead when the bundle fails to load.
    static void createRoom(int roomNumber, std::function<void(std::shared_ptr<Room>)> onRoomReady,
                           std::function<void()> onLoadFailed = {});

    // Starts reading and decoding the bundle of the level that createRoom
    // will build for this level number; the read counts while the answer is
    // kept. What every room of the run shares (the skin's and the level
    // badge's pictures) is made now too, not when the room is built.
    static std::shared_ptr<const void> prefetchRoom(int roomNumber);

    static bool doesRoomExist(int roomNumber);
    static bool doesRoomSpecialExist(int roomNumber);

private:
    static void initLanguage();
};
