#pragma once

// Whole runs of the application in the playtest driver, on a data home of
// their own: into a level from the cover, and killed in the middle of a
// level and started again.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace level_test {

// A data home of its own, removed afterwards, in which the levels before
// `level` are finished, as a player who reached the level has them.
class DataHome {
public:
    explicit DataHome(int level = 1)
        : path_(std::filesystem::temp_directory_path() /
                ("level-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(path_);
        if (level == 1) return;
        platform::headless::HeadlessPlatform headless(1280, 720, path_.string());
        Save::resetForTests();
        Save::makeLevelAvailable(level);
        for (int before = 1; before < level; ++before) Save::makeLevelFinished(before);
        Save::update();
    }
    ~DataHome() { std::filesystem::remove_all(path_); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    std::string argument() const { return "--data-home " + path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// From the cover through the level select into a level of its first page.
inline std::string intoLevel(int level) {
    return "wait 600\npress CoverScreen.playButton\nwait 1000\npress LevelButtonView[" + std::to_string(level) +
           "].icons\nwait 1000\n";
}

struct KilledAndResumed {
    playtest_runner::PlaytestRun first;
    playtest_runner::PlaytestRun resumed;
};

// The application runs the first `script` (from the cover into the level),
// is killed, and starts again on the same data home: the second run chooses
// Load and runs `rest`, expecting the level to finish.
inline KilledAndResumed killAndResume(int level, const std::string& script, const std::string& rest) {
    const DataHome home(level);
    KilledAndResumed runs;
    runs.first = playtest_runner::playtest(home.argument() + " --app", intoLevel(level) + script);
    runs.resumed = playtest_runner::playtest(home.argument() + " --app",
                                             intoLevel(level) + "press LoadSaveScreen.loadButton\nwait 1000\n" + rest +
                                                 "expect event roomFinished\n");
    return runs;
}

inline std::string lastLine(const playtest_runner::PlaytestRun& run) {
    return run.lines.empty() ? "" : run.lines.back();
}

}  // namespace level_test
