#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "menu/ViewManager.h"
#include "util/ByteArray.h"
#include "util/packageFormats/IPackage.h"

class LevelButton;
class LevelSelectScreen;
class Menu;
class Room;

// The menu view in which the player picks a level, three buttons a page,
// and the road of every level: showRoom covers the screen, has the level
// built, puts it in place of everything shown and answers its events.
class LevelSelect : public ViewManager {
public:
    // Builds a level and hands the room over, or reports that it could not.
    using RoomFactory = std::function<void(int level, std::function<void(std::shared_ptr<Room>)> onRoomReady,
                                           std::function<void()> onLoadFailed)>;

    // Level creation; GameMain::createRoom unless a test stands in.
    static RoomFactory roomFactory;

    // page: the page to show first when greater than 0, else the page of the
    // last level played.
    explicit LevelSelect(std::shared_ptr<Menu> menu, int page = -1);

    // The room showRoom built last; it stays while the player is in the menus.
    static std::shared_ptr<Room> currentRoom();
    // Whether the last start of a level has neither shown its room nor failed yet.
    static bool loading();

    // Starts level (1 to 15, or 666). viewManager is the view through which
    // the road reaches the root's layers, handed on to every following
    // level; save is a replay stream to play on the new room.
    static void showRoom(std::shared_ptr<ViewManager> viewManager, int level,
                         std::optional<ByteArray> save = std::nullopt);

    int page() const { return _page; }
    const std::vector<std::shared_ptr<LevelButton>>& levelButtons() const { return _levelButtons; }
    const std::shared_ptr<LevelSelectScreen>& screen() const { return _screen; }

    // For tests: forgets the current room and any start under way.
    static void resetForTests();

private:
    void addLevelButtons(const std::shared_ptr<IPackage>& menuPackage);
    void onLevelButton(const LevelButton& button);
    void showPage(int page);
    void turnPage(int direction);
    void syncArrows();

    std::shared_ptr<LevelSelectScreen> _screen;
    int _page = 1;
    std::vector<std::shared_ptr<LevelButton>> _levelButtons;
};
