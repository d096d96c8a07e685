#pragma once

// The inputs of level 1 as tests make them on a room, and its shortest play
// from tests/levels/Room1/ in that form.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "escapes/Actor.h"
#include "escapes/Room.h"
#include "escapes/RoomObjects.h"
#include "escapes/TapSupport.h"
#include "levels/LevelPlay.h"

namespace room1_inputs {

// The shortest complete play and the walkthrough of tests/levels/Room1/.
inline const level_test::LevelFolder& room1() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room1");
    return folder;
}

using escapes_test::object;

// "actor" the guide's bubble, "back" the back button, "DOC.OBJ" a document
// sprite (the items of Room1Items are the inventory's cells), tapped
// straight, as replay playback does.
inline void input(Room& room, const std::string& what) {
    if (what == "actor")
        escapes_test::tap(room.actor()->getChildByName("background"));
    else if (what == "back")
        escapes_test::tap(room.backButton());
    else
        escapes_test::tap(object(room, what));
}

// The shortest play, each input as input() names it ("press Room1Main.well"
// is Room1Main.well, "item rope" Room1Items.rope) with the time it waits.
inline std::vector<std::pair<std::string, int>> shortestPlay() {
    std::vector<std::pair<std::string, int>> play;
    for (const std::string& each : level_test::inputsOf(level_test::read(room1().shortestPlay()))) {
        std::istringstream lines(each);
        std::string command;
        std::getline(lines, command);
        int waitMs = 0;
        for (std::string wait; std::getline(lines, wait);) waitMs += std::stoi(wait.substr(5));
        if (command.starts_with("press ")) command = command.substr(6);
        if (command.starts_with("item ")) command = "Room1Items." + command.substr(5);
        play.emplace_back(command, waitMs);
    }
    return play;
}

// The stream the shortest play records.
inline std::vector<uint8_t> shortestPlayStream() {
    const std::string hex = level_test::read(room1().expectedStream());
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at + 1 < hex.size() && std::isxdigit(static_cast<unsigned char>(hex[at])); at += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace room1_inputs
