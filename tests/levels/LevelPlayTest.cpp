// Every level folder of tests/levels/ is played here: its shortest complete
// play reaches the exit (with the stream it must record, where known), and
// the stream after every one of its inputs rebuilds a fresh room to the same
// state, as resuming the level at that moment does.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "escapes/ReplayRoundTrip.h"
#include "levels/LevelPlay.h"
#include "util/ByteArray.h"
#include "util/Transition.h"

namespace {

using level_test::hexOf;
using level_test::LevelFolder;
using level_test::LevelSession;
using level_test::Lines;

using Bytes = std::vector<uint8_t>;

// Presentation that follows the clock is settled the same way in every room:
// the frame update runs through one second, sixty frames a second, and ends
// on the frame at time 0, each of its fades ended at once, so that a flame of
// frames shown one after another ends the same whatever frames it showed
// before.
void settleTheClock(Room& room) {
    for (int frame = 0; frame <= 61; ++frame) {
        room.update(frame == 61 ? 0 : frame / 60.0, 0);
        for (const auto& document : room.scenes())
            for (const auto& object : document->allObjects) Transition::stop(object);
    }
}

// What a resume must bring back: the room's snapshot, every hint marker, the
// back button's switch and whether the level is finished. Presentation that
// follows the clock (the documents' fires, the markers' pulse) is left out
// or settled the same way for every room, and what is not shown has no alpha
// to compare (a frame the clock faded out has 0, one it never showed its own).
std::string playerState(Room& room) {
    settleTheClock(room);
    Lines lines = escapes_test::roomSnapshot(room);
    static const std::regex hiddenAlpha(" visible=0 alpha=[^ ]+");
    for (std::string& line : lines) line = std::regex_replace(line, hiddenAlpha, " visible=0");
    for (const auto& document : room.scenes()) {
        const auto& sprite = *document->sprite();
        for (int i = 0; i < sprite.numChildren(); ++i) {
            const auto child = std::dynamic_pointer_cast<InteractiveSprite>(sprite.getChildAt(i));
            if (child && child->name() == "#marker") {
                // Its pulse follows the clock: where it points and whether it shows.
                lines.push_back(document->name() + " marker x=" + escapes_test::rounded(child->x()) +
                                " y=" + escapes_test::rounded(child->y()) + " enabled=" + std::to_string(child->enabled()));
            }
        }
    }
    lines.push_back("back button enabled=" + std::to_string(room.backButtonEnabled()));
    lines.push_back("finished=" + std::to_string(room.finished()));
    // One text of lines, so that a failure shows only the lines that differ.
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class LevelPlayTest : public ::testing::TestWithParam<LevelFolder> {
protected:
    LevelPlayTest() : session(GetParam().level) {}

    Lines inputs() const { return level_test::inputsOf(level_test::read(GetParam().shortestPlay())); }

    LevelSession session;
};

// A fresh room of the level on the stage with the stream played into it,
// checked to record that stream again without a sound.
std::shared_ptr<Room> rebuiltFrom(LevelSession& session, const Bytes& stream) {
    const std::shared_ptr<Room> rebuilt = session.newRoom();
    if (!rebuilt) {
        ADD_FAILURE() << "the level could not be built again";
        return rebuilt;
    }
    session.platform().stage().addChild(rebuilt);
    const size_t soundsBefore = session.platform().audio().played.size();
    rebuilt->loadFromReplay(ByteArray(stream));
    EXPECT_EQ(session.platform().audio().played.size(), soundsBefore) << "a sound played during playback";
    EXPECT_EQ(rebuilt->replay().bytes(), stream);
    return rebuilt;
}

TEST_P(LevelPlayTest, ShortestPlayReachesTheExitWithItsStreamWhichReplaysToTheExit) {
    const std::shared_ptr<Room> live = session.playNewRoom();
    ASSERT_TRUE(live) << "level " << GetParam().level << " could not be built";
    const Lines play = inputs();
    const auto run = session.run(level_test::joined(play, 0, play.size()) + "expect event roomFinished\n");
    ASSERT_FALSE(run.lines.empty());
    ASSERT_EQ(run.status, 0) << run.lines.back();
    if (const auto expected = GetParam().expectedReplayLine()) {
        EXPECT_EQ(run.lines.back(), *expected);
    }
    const Bytes stream = live->replay().bytes();
    session.drop(live);
    const std::shared_ptr<Room> replayed = rebuiltFrom(session, stream);
    ASSERT_TRUE(replayed);
    EXPECT_TRUE(replayed->finished());
}

// The exit ends the level and the shell erases its stream: the cuts stop before it.
TEST_P(LevelPlayTest, TheStreamAfterEveryInputBeforeTheExitRebuildsItsState) {
    struct Cut {
        Bytes stream;
        std::string state;
    };
    const std::shared_ptr<Room> live = session.playNewRoom();
    ASSERT_TRUE(live) << "level " << GetParam().level << " could not be built";
    std::vector<Cut> cuts;
    const Lines play = inputs();
    for (size_t i = 0; i < play.size(); ++i) {
        const auto run = session.run(play[i] + "\nwait 5000\n");
        ASSERT_EQ(run.status, 0) << play[i] << ": " << (run.lines.empty() ? "" : run.lines.back());
        if (live->finished()) break;
        cuts.push_back({live->replay().bytes(), playerState(*live)});
    }
    ASSERT_TRUE(live->finished()) << "the shortest play does not reach the exit";
    for (size_t cut = 0; cut < cuts.size(); ++cut) {
        SCOPED_TRACE("cut after input " + std::to_string(cut + 1) + ", stream " + hexOf(cuts[cut].stream));
        const std::shared_ptr<Room> rebuilt = rebuiltFrom(session, cuts[cut].stream);
        if (!rebuilt) return;
        EXPECT_EQ(playerState(*rebuilt), cuts[cut].state);
        session.drop(rebuilt);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest, ::testing::ValuesIn(level_test::levelFolders()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
