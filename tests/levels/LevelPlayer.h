#pragma once

// One level on the stage, played through the driver's commands from its
// shortest play or from commands of a test, and looked at by object names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "levels/LevelPlay.h"

namespace level_test {

class LevelPlayer {
public:
    using Names = std::vector<std::string>;

    explicit LevelPlayer(LevelFolder folder) : folder_(std::move(folder)), session{folder_.level} {
        room = session.playNewRoom();
    }

    // Driver commands, one a line; each is followed by a wait long enough for its fades.
    void play(const Lines& commands) {
        std::string script;
        for (const std::string& command : commands) script += command + "\nwait 1500\n";
        run(script);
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

    InteractiveSpritePtr object(const std::string& name) const {
        const auto dot = name.find('.');
        for (const auto& document : room->scenes()) {
            if (document->name() != name.substr(0, dot)) continue;
            for (const auto& sprite : document->allObjects) {
                if (sprite->name() == name.substr(dot + 1)) return sprite;
            }
        }
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    bool shown(const std::string& name) const { return object(name)->enabled(); }
    std::string topScene() const { return room->sceneStack()->topScene()->name(); }
    size_t streamSize() const { return room->replay().bytes().size(); }

    Names inventory() const {
        Names names;
        for (const auto& item : room->inventory()->items()) names.push_back(item->name());
        return names;
    }
    long held(const std::string& item) const {
        const Names names = inventory();
        return std::count(names.begin(), names.end(), item);
    }

private:
    LevelFolder folder_;

public:
    LevelSession session;
    std::shared_ptr<Room> room;
};

}  // namespace level_test
