#pragma once

// Whole runs of the application in the playtest driver, on a data home of
// their own: into a level from the cover, and killed in the middle of a
// level and started again.

#include <string>

#include "levels/LevelTestSupport.h"
#include "save/Levels.h"
#include "tools/PlaytestRunner.h"

namespace level_test {

// From the cover through the level select into a level whose earlier levels
// are finished: the select opens on that level's page.
inline std::string intoLevel(int level) {
    const int button = (level - 1) % Levels::levelsPerPage + 1;
    return "wait 600\npress CoverScreen.playButton\nwait 1000\npress LevelButtonView[" + std::to_string(button) +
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
    const DataHome home("level" + std::to_string(level), level - 1);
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
