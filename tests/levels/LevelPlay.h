#pragma once

// Plays a level in process: the level built through level creation on the
// headless stage with its bundle, driven by the playtest driver's commands,
// and the level folders of tests/levels/ with their shortest plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/RoomObjects.h"
#include "escapes/SceneStack.h"
#include "game/GameMain.h"
#include "platform/headless/HeadlessPlatform.h"
#include "playtest/PlaytestDriver.h"
#include "playtest/RoomLoading.h"
#include "tools/PlaytestRunner.h"
#include "util/Platform.h"

namespace level_test {

namespace fs = std::filesystem;
using playtest_runner::Lines;
using playtest_runner::PlaytestRun;

inline std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The level number a folder is named for: Room<N> is level N, RoomSpecial<K>
// the secret level 665 + K.
inline std::optional<int> levelNumber(const std::string& folderName) {
    std::smatch found;
    if (!std::regex_match(folderName, found, std::regex("Room(Special)?([1-9][0-9]*)"))) return std::nullopt;
    const int number = std::stoi(found[2]);
    return found[1].matched ? GameMain::SPECIAL_ROOM - 1 + number : number;
}

// A level's tests: tests/levels/<Level>/ with <Level>ShortestPlay.playtest,
// the shortest complete play, <Level>Walkthrough.playtest, a play by real
// presses, and, where its bytes are known,
// <Level>ShortestPlay.replay, the stream it records in hexadecimal.
struct LevelFolder {
    std::string name;
    int level = 0;
    fs::path folder;

    fs::path shortestPlay() const { return folder / (name + "ShortestPlay.playtest"); }
    fs::path walkthrough() const { return folder / (name + "Walkthrough.playtest"); }
    fs::path expectedStream() const { return folder / (name + "ShortestPlay.replay"); }

    // The driver's last line for the shortest play, when its stream is known.
    std::optional<std::string> expectedReplayLine() const {
        if (!fs::exists(expectedStream())) return std::nullopt;
        std::string stream = read(expectedStream());
        while (!stream.empty() && std::isspace(static_cast<unsigned char>(stream.back()))) stream.pop_back();
        return "replay " + stream;
    }
};

inline void PrintTo(const LevelFolder& folder, std::ostream* out) { *out << folder.name; }

inline fs::path levelsFolder() { return fs::path(__FILE__).parent_path(); }

// The folder of tests/levels/ named for a level.
inline LevelFolder levelFolder(const std::string& name) {
    return {name, levelNumber(name).value_or(0), levelsFolder() / name};
}

// Every level folder with a shortest play, in name order.
inline std::vector<LevelFolder> levelFolders() {
    std::vector<LevelFolder> folders;
    for (const auto& entry : fs::directory_iterator(levelsFolder())) {
        const LevelFolder folder = levelFolder(entry.path().filename().string());
        if (entry.is_directory() && folder.level && fs::exists(folder.shortestPlay())) folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return folders;
}

// A script's inputs, each with the waits that follow it; comments dropped.
inline Lines inputsOf(const std::string& script) {
    Lines inputs;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        if (line.starts_with("wait ") && !inputs.empty())
            inputs.back() += "\n" + line;
        else
            inputs.push_back(line);
    }
    return inputs;
}

inline std::string hexOf(const std::vector<uint8_t>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) text += {DIGITS[byte >> 4], DIGITS[byte & 15]};
    return text;
}

inline std::string joined(const Lines& inputs, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < inputs.size(); ++i) text += inputs[i] + "\n";
    return text;
}

// The room mode of the playtest driver, in this process: a level of the game
// on a stage of the given size, with its skin and its bundle.
class LevelSession {
public:
    explicit LevelSession(int level, int width = 1280, int height = 720)
        : platform_(width, height), driver_(platform_, out_), level_(level) {
        Platform::init(Platform::TEST);
        driver_.layOutStage();
        GameMain::init();
    }

    ~LevelSession() {
        for (const auto& room : rooms_) room->dispose();
    }

    platform::headless::HeadlessPlatform& platform() { return platform_; }

    // A new room of the level, built as the shell builds it, not yet on the stage.
    std::shared_ptr<Room> newRoom() {
        std::shared_ptr<Room> room = awaitRoom(platform_, [this](auto onReady, auto onFailed) {
            GameMain::createRoom(level_, std::move(onReady), std::move(onFailed));
        });
        if (room) rooms_.push_back(room);
        return room;
    }

    // A new room on the stage, which the commands from now on play.
    std::shared_ptr<Room> playNewRoom() {
        std::shared_ptr<Room> room = newRoom();
        if (!room) return room;
        play(room);
        platform_.stage().addChild(room);
        return room;
    }

    // A room of the session, which the commands from now on play.
    void play(const std::shared_ptr<Room>& room) { driver_.watchRoom(room); }

    // Takes a room off the stage for good.
    void drop(const std::shared_ptr<Room>& room) {
        room->dispose();
        if (room->parent()) platform_.stage().removeChild(room);
        std::erase(rooms_, room);
    }

    // Runs driver commands on the room last played; answers the status and
    // every line printed but the traces.
    PlaytestRun run(const std::string& script) {
        out_.str("");
        std::istringstream in(script);
        PlaytestRun run;
        run.status = driver_.run(in);
        std::istringstream printed(out_.str());
        for (std::string line; std::getline(printed, line);) {
            if (!line.starts_with("trace ")) run.lines.push_back(line);
        }
        return run;
    }

private:
    platform::headless::HeadlessPlatform platform_;
    std::ostringstream out_;
    PlaytestDriver driver_;
    int level_;
    std::vector<std::shared_ptr<Room>> rooms_;
};

// One level of a tests/levels/ folder on the stage, played through the
// driver's commands, and what the levels' tests read of it.
class LevelPlayer {
public:
    explicit LevelPlayer(LevelFolder folder) : folder_(std::move(folder)), session(folder_.level) {}

    // Driver commands, each followed by a wait long enough for its animations; answers the lines printed.
    Lines play(const Lines& commands) {
        std::string script;
        for (const std::string& command : commands) script += command + "\nwait 1500\n";
        return run(script);
    }

    // The shortest play's inputs up to and with its n-th input equal to last.
    void playUntil(const std::string& last, int n = 1) {
        const Lines inputs = inputsOf(read(folder_.shortestPlay()));
        size_t end = 0;
        while (end < inputs.size() && !(inputs[end].starts_with(last + "\n") && --n == 0)) ++end;
        ASSERT_LT(end, inputs.size()) << "the shortest play has no " << last;
        run(joined(inputs, 0, end + 1));
    }

    // Runs a script; answers the lines printed.
    Lines run(const std::string& script) {
        const auto done = session.run(script);
        EXPECT_EQ(done.status, 0) << (done.lines.empty() ? "" : done.lines.back());
        return done.lines;
    }

    InteractiveSpritePtr object(const std::string& name) const { return escapes_test::object(*room, name); }
    bool shown(const std::string& name) const { return object(name)->enabled(); }
    std::string topScene() const { return room->sceneStack()->topScene()->name(); }
    size_t streamSize() const { return room->replay().bytes().size(); }

    std::vector<std::string> inventory() const {
        std::vector<std::string> names;
        for (const auto& item : room->inventory()->items()) names.push_back(item->name());
        return names;
    }
    long held(const std::string& item) const {
        const auto names = inventory();
        return std::count(names.begin(), names.end(), item);
    }
    // The selected item's name, empty when none is.
    std::string selected() const {
        const auto& item = room->inventory()->selectedItem();
        return item ? item->name() : "";
    }

private:
    LevelFolder folder_;

public:
    LevelSession session;
    std::shared_ptr<Room> room = session.playNewRoom();
};

// An item used where it does not belong: selected, then the object touched
// by the driver's command touch ("press" through hit testing, "tap" straight
// at it). The object stays, the inventory is unchanged, the item stays
// selected, and the selection and the touch are both recorded.
inline void expectAWrongItemChangesNothing(LevelPlayer& level, const std::string& item, const std::string& target,
                                           const std::string& touch = "press") {
    ASSERT_GT(level.held(item), 0) << item << " is not held";
    const std::vector<std::string> before = level.inventory();
    const size_t streamBefore = level.streamSize();
    level.play({"item " + item, touch + " " + target});
    EXPECT_TRUE(level.shown(target));
    EXPECT_EQ(level.inventory(), before);
    EXPECT_EQ(level.selected(), item);
    EXPECT_EQ(level.streamSize(), streamBefore + 4) << "the selection and the touch are both recorded";
}

}  // namespace level_test
