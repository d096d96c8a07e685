#pragma once

#include <memory>
#include <optional>

#include "view/ILevelRoad.h"
#include "util/ByteArray.h"

class IMenuRoot;
class InGameMenu;
class Quad;
class Room;

// The road of a level, owned by the root: showRoom covers the screen with a
// black screen, has the level built by the factory, puts the new room on the
// root's layers in place of everything shown, and answers the room's
// events: it stores the replay after each input made live (not during the
// playback of a resume), records found diamonds, and on the exit records
// the progress and goes on to the next level or to the finish view.
class LevelRoad : public ILevelRoad, public std::enable_shared_from_this<LevelRoad> {
public:
    // prefetch, when given, runs as the black screen starts to fade in, so
    // that the level's content is read while it fades, and the level's
    // in-game menu is made during the fade; the factory runs when the fade
    // has ended.
    LevelRoad(IMenuRoot& root, RoomFactory roomFactory, RoomPrefetch prefetch = {});
    ~LevelRoad() override;

    void showRoom(int level, std::optional<ByteArray> save = std::nullopt) override;
    std::shared_ptr<Room> currentRoom() const override;
    bool loading() const override;

private:
    struct ShownLevel;

    // The room of the start numbered start is ready (or could not be built).
    void roomReady(int start, int level, const std::optional<ByteArray>& save, const std::shared_ptr<Quad>& blackScreen,
                   const std::shared_ptr<Room>& room);
    void roomFailed(int start, int level, const std::shared_ptr<Quad>& blackScreen);
    void showLoaded(int level, const std::optional<ByteArray>& save, const std::shared_ptr<Quad>& blackScreen,
                    const std::shared_ptr<Room>& room);
    // Has the level's in-game menu made during the fade of the start.
    void prepareMenu(int start, int level);
    // The menu made for the level during its fade, or a new one.
    std::shared_ptr<InGameMenu> takeMenu(int level);
    void forgetShownLevel();
    void listenToRoom(const std::shared_ptr<ShownLevel>& shown);
    void playReplay(const std::shared_ptr<ShownLevel>& shown, const ByteArray& save);
    void onRoomFinished(const std::shared_ptr<ShownLevel>& shown);

    IMenuRoot& _root;
    RoomFactory _roomFactory;
    RoomPrefetch _prefetch;
    // The read ahead of the latest start.
    std::shared_ptr<const void> _prefetched;
    // The in-game menu made while the latest start fades in, for its level.
    std::shared_ptr<InGameMenu> _preparedMenu;
    int _preparedLevel = 0;
    std::shared_ptr<ShownLevel> _shown;
    // Each start gets a number; only the latest may put its room on screen.
    int _latestStart = 0;
    // The latest start that has shown its room or failed.
    int _settledStart = 0;
};
