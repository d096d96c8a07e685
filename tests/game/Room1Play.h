#pragma once

// The shortest complete play of level 1, as the inputs a player makes and as
// the stream they record, and the way to make each input on a room.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "escapes/Actor.h"
#include "escapes/Room.h"
#include "escapes/TapSupport.h"
#include "fixtures/ContentTestSupport.h"
#include "platform/Files.h"

namespace room1_play {

// What the animations of one input take at most.
constexpr double ANIMATIONS_MS = 1500;

// The shortest complete play: "actor" the guide's bubble, "back" the back
// button, "DOC.OBJ" a document sprite (the items of Room1Items are the
// inventory's cells).
inline std::vector<std::string> shortestPlay() {
    std::vector<std::string> play = {"actor",
                                     "Room1Main.well",
                                     "Room1Well.rope",
                                     "Room1Well.bucket",
                                     "Room1Items.rope",
                                     "Room1Items.bucket",
                                     "Room1Items.bucketRope",
                                     "Room1Well.well",
                                     "back",
                                     "Room1Main.horse",
                                     "Room1Items.bucketFilled",
                                     "Room1Horse.putWater",
                                     "back",
                                     "Room1Main.chest",
                                     "back",
                                     "Room1Main.window",
                                     "Room1House.closedWindow",
                                     "back",
                                     "Room1Main.chest"};
    for (const auto& [dial, turns] : {std::pair{"lock1", 5}, {"lock2", 3}, {"lock3", 4}, {"lock4", 3}}) {
        play.insert(play.end(), turns, std::string("Room1Chest.") + dial);
    }
    for (const char* input : {"Room1Chest.diamond", "Room1Chest.saddle", "back", "Room1Main.horse", "Room1Items.saddle",
                              "Room1Horse.horseDown", "actor", "Room1Horse.saddle"}) {
        play.push_back(input);
    }
    return play;
}

// Its stream: the header 1 2, then a scene code (index + 2) and an object
// index per tap, one record per input.
inline std::vector<uint8_t> shortestPlayStream() {
    std::vector<uint8_t> stream = {1, 2, 1, 3, 12, 7, 4, 7, 1, 2, 3, 2,  1, 2, 2, 7, 3, 0,
                                   3, 5, 2, 4, 5,  5, 0, 3, 8, 0, 3, 10, 6, 3, 0, 3, 8};
    for (const auto& [dial, turns] : {std::pair{38, 5}, {26, 3}, {14, 4}, {2, 3}}) {
        for (int turn = 0; turn < turns; ++turn) stream.insert(stream.end(), {4, static_cast<uint8_t>(dial)});
    }
    stream.insert(stream.end(), {4, 50, 4, 52, 0, 3, 5, 2, 0, 5, 1, 1, 5, 3});
    return stream;
}

// The lines that the game ships in English.
inline std::string shippedEnglish() {
    std::ifstream file(platform::files::join(content_test::dataDirectory(), "Text/English.yaml"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The object DOC.OBJ of the room.
inline InteractiveSpritePtr object(Room& room, const std::string& name) {
    const auto dot = name.find('.');
    for (const auto& document : room.scenes()) {
        if (document->name() != name.substr(0, dot)) continue;
        for (const auto& sprite : document->allObjects) {
            if (sprite->name() == name.substr(dot + 1)) return sprite;
        }
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

// One input of a play, dispatched straight at its target.
inline void input(Room& room, const std::string& what) {
    if (what == "actor")
        escapes_test::tap(room.actor()->getChildByName("background"));
    else if (what == "back")
        escapes_test::tap(room.backButton());
    else
        escapes_test::tap(object(room, what));
}

}  // namespace room1_play
