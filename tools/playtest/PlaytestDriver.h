#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "export/objects/InteractiveSprite.h"
#include "platform/display/Geometry.h"
#include "platform/headless/HeadlessPlatform.h"

class IDocument;
class Room;

// Runs a playtest script against a room on the headless platform and prints
// one line for every message, event, sound and trace, in order.
class PlaytestDriver {
public:
    // Real time granted to content (a level's bundle, the menus) to load.
    static constexpr std::chrono::seconds LOAD_TIMEOUT{30};

    PlaytestDriver(platform::headless::HeadlessPlatform& platform, std::ostream& out);
    ~PlaytestDriver();

    // Listens to the room's messages and events from now on.
    void watchRoom(const std::shared_ptr<Room>& room);
    // For the whole application: before every command and after every frame
    // of a wait, the driver watches the room that currentRoom answers; while
    // loading answers true (a level's bundle decoding on worker threads), a
    // wait runs frames paced by real time until the level is shown.
    void followRooms(std::function<std::shared_ptr<Room>()> currentRoom, std::function<bool()> loading);
    // What the root's layout does for a room, for the room mode, which has
    // no root: no reserved advertising area, the screen size of the stage,
    // the room's skin refreshed. From the first call on, resize runs it too.
    void layOutStage();
    // Prints a trace line; the driver installs itself as the trace sink.
    void printTrace(const std::string& text);

    // Runs every line; answers the exit status (0, or 1 after "FAIL line N").
    int run(std::istream& script);

private:
    // Each records what happened in order, and the position of the last expect.
    struct Happenings {
        std::vector<std::string> seen;
        size_t expectedUpTo = 0;
    };

    // Runs one command; answers the reason of a failure, nothing on success.
    std::optional<std::string> runCommand(const std::vector<std::string>& words);
    std::optional<std::string> press(const std::string& objectName);
    std::optional<std::string> pressAt(const platform::DisplayObjectPtr& target, const std::string& what);
    std::optional<std::string> tap(const std::string& objectName);
    std::optional<std::string> drag(const std::vector<std::string>& words);
    std::optional<std::string> expect(const std::vector<std::string>& words);
    std::optional<std::string> expectSince(Happenings& happenings, const std::string& kind, const std::string& text);
    std::optional<std::string> shot(const std::string& file);
    std::string topSceneName() const;
    void printHotspots();
    std::optional<std::string> wait(int milliseconds);
    void followCurrentRoom();
    std::optional<std::string> awaitLoading();

    // The object DOC.OBJ or DOC[K].OBJ, or the reason it was not found.
    InteractiveSpritePtr findObject(const std::string& objectName, std::string& reason) const;
    std::vector<IDocument*> documentsOnStage(const std::string& name) const;
    // The stage point at the centre of the object's hit area, else of the object.
    platform::Point centreOf(const platform::DisplayObject& object) const;
    std::string describeHit(const platform::DisplayObjectPtr& hit) const;
    void print(const std::string& kind, const std::string& text, Happenings* happenings);

    platform::headless::HeadlessPlatform& platform_;
    std::ostream& out_;
    std::shared_ptr<Room> room_;
    bool laysOutStage_ = false;
    std::function<std::shared_ptr<Room>()> currentRoom_;
    std::function<bool()> loading_;
    Happenings messages_;
    Happenings events_;
    Happenings sounds_;
};
