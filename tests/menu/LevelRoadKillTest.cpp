// Level 1 played through the road in a child process that is killed with
// SIGKILL at one moment after another; after each kill, the next start must
// find every input recorded before it (but at most the one in flight), and
// a level once finished never unfinished again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/ContentTestSupport.h"
#include "game/levels/Room1/Room1.h"
#include "language/Language.h"
#include "levels/LevelPlay.h"
#include "levels/Room1/Room1Inputs.h"
#include "menu/RoadTestSupport.h"
#include "platform/Files.h"
#include "platform/LocalStore.h"
#include "save/Save.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

// Syncs left before the child kills itself at the next one; -1: never. The
// stores sync every file they write and the folder after each rename, so
// this cuts inside each write and between any two of them.
std::atomic<long> syncsBeforeKill{-1};

}  // namespace

// Takes the C library's place for this executable. A killed process loses
// nothing that the kernel holds, so the disk is not waited for.
extern "C" int fsync(int) {
    if (syncsBeforeKill.load() >= 0 && syncsBeforeKill.fetch_sub(1) == 0) ::raise(SIGKILL);
    return 0;
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The length of the play's stream after each number of inputs (0 to all):
// the back button and the guide take one byte, a tap two.
std::vector<size_t> lengthsAfterInputs(const Bytes& stream) {
    std::vector<size_t> lengths{2};
    for (size_t at = 2; at < stream.size();) {
        at += stream[at] >= 2 ? 2 : 1;
        lengths.push_back(at);
    }
    return lengths;
}

// What one child did before it ended.
struct Cut {
    bool killed = false;
    // The inputs it completed.
    size_t inputsDone = 0;
};

class LevelRoadKillTest : public road_test::RoadTest {
protected:
    void SetUp() override {
        Language::shared().addLanguage(
            "English", level_test::read(platform::files::join(content_test::dataDirectory(), "Text/English.yaml")));
        Language::shared().setActiveLanguage("English");
        home_ = platform::LocalStore::directory();
        ASSERT_EQ(lengths_.size(), inputs_.size() + 1);
    }
    void TearDown() override {
        fs::remove_all(cuts_);
        road_test::RoadTest::TearDown();
    }

    // Starts level 1 on the road; a resume when save is given. onBuilt sees
    // the room before the road does.
    std::shared_ptr<Room1> start(std::optional<ByteArray> save, const std::function<void(Room1&)>& onBuilt = {}) {
        road().showRoom(1, std::move(save));
        platform_.advance(road_test::FADE_MS + 20);
        auto room = std::make_shared<Room1>(std::make_shared<EmptyPackage>(), 1);
        if (onBuilt) onBuilt(*room);
        levels_.requests.back().ready(room);
        return room;
    }

    // Runs child in a fork, on a copy of the stores as they stand, and then
    // the next start on what it left; the child reports each input it
    // completes through report().
    Cut inChild(const std::function<void()>& child) {
        const fs::path folder = cuts_ / std::to_string(++cutCount_);
        fs::create_directories(folder);
        fs::copy(home_, folder);
        int channel[2];
        EXPECT_EQ(::pipe(channel), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            reportTo_ = channel[1];
            // A child that hangs dies of the alarm and fails the cut.
            ::alarm(60);
            platform::LocalStore::setDirectory(folder.string());
            child();
            ::_exit(0);
        }
        ::close(channel[1]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        Cut result;
        result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(result.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "cut " << cutCount_;
        char byte;
        while (::read(channel[0], &byte, 1) == 1) ++result.inputsDone;
        ::close(channel[0]);
        startOn(folder.string());
        return result;
    }

    // A fresh process's record and stores, from the folder.
    static void startOn(const std::string& folder) {
        platform::LocalStore::setDirectory(folder);
        Save::resetForTests();
        Save::load();
    }

    // In a child: one more input completed.
    void report() const {
        if (reportTo_ < 0) return;
        EXPECT_EQ(::write(reportTo_, "i", 1), 1);
    }

    // The input of the play at index, reported once its animations ended.
    void play(Room1& room, size_t index) {
        room1_inputs::input(room, inputs_[index].first);
        platform_.advance(inputs_[index].second);
        report();
    }

    // After the next start of a kill: recorded is how many inputs had surely
    // been stored before the child died. Then back to the parent's stores.
    void expectNothingLost(size_t recorded) {
        SCOPED_TRACE("cut " + std::to_string(cutCount_) + " after " + std::to_string(recorded) + " inputs");
        const std::optional<platform::StoreBytes> stored = Save::getRoomReplayData(1);
        const bool finished = Save::isLevelFinished(1);
        const bool nextAvailable = Save::isLevelAvailable(2);
        startOn(home_);
        if (finished) {
            finishedBefore_ = true;
            EXPECT_TRUE(nextAvailable);
            EXPECT_EQ(stored, std::nullopt) << "a finished level offers a replay";
            return;
        }
        EXPECT_FALSE(finishedBefore_) << "a finished level is unfinished again";
        ASSERT_LT(recorded, inputs_.size()) << "the whole play ended without the level finished";
        const size_t length = stored ? stored->size() : 2;
        EXPECT_TRUE(length == lengths_[recorded] || length == lengths_[recorded + 1])
            << "stored " << length << " bytes, recorded " << lengths_[recorded];
        if (stored) {
            EXPECT_TRUE(stored->size() <= stream_.size() && std::equal(stored->begin(), stored->end(), stream_.begin()))
                << "the stored replay is not the play's";
        }
    }

    const std::vector<std::pair<std::string, int>> inputs_ = room1_inputs::shortestPlay();
    const Bytes stream_ = room1_inputs::shortestPlayStream();
    const std::vector<size_t> lengths_ = lengthsAfterInputs(stream_);
    const fs::path cuts_ = fs::temp_directory_path() / ("road-kill-" + std::to_string(::getpid()));
    std::string home_;
    int cutCount_ = 0;
    int reportTo_ = -1;
    bool finishedBefore_ = false;
};

TEST_F(LevelRoadKillTest, KillAtEverySyncOfAPlayKeepsEveryInputButTheOneInFlight) {
    // Before each input the play forks children that make it and die at its
    // first sync, its second, and so on, through every store write, the
    // diamond's and the exit's, until one makes it whole.
    auto room = start(std::nullopt);
    for (size_t index = 0; index < inputs_.size(); ++index) {
        for (long syncs = 0;; ++syncs) {
            const Cut cut = inChild([&] {
                syncsBeforeKill = syncs;
                play(*room, index);
            });
            expectNothingLost(index + cut.inputsDone);
            if (HasFailure()) return;
            if (!cut.killed) break;
        }
        play(*room, index);
    }
    EXPECT_TRUE(finishedBefore_);
    EXPECT_TRUE(Save::isLevelFinished(1));
}

TEST_F(LevelRoadKillTest, KillDuringAResumeKeepsTheWholeStoredStream) {
    // Half the play stored; each child resumes it and makes the next input,
    // and dies at one change of the room more than the last child.
    const size_t half = inputs_.size() / 2;
    const Bytes stored(stream_.begin(), stream_.begin() + static_cast<long>(lengths_[half]));
    Save::storeRoomReplay(1, stored);
    for (int changesBeforeKill = 1;; ++changesBeforeKill) {
        const Cut cut = inChild([&] {
            int changes = 0;
            platform::EventListener killer([&](platform::Event&) {
                if (++changes == changesBeforeKill) ::raise(SIGKILL);
            });
            auto room =
                start(ByteArray(stored), [&](Room1& built) { built.addEventListener(Room::ROOM_CHANGED, killer); });
            play(*room, half);
        });
        expectNothingLost(half + cut.inputsDone);
        if (HasFailure()) return;
        if (!cut.killed) break;
    }
    EXPECT_EQ(cutCount_, static_cast<int>(half) + 2);
}

}  // namespace
