#pragma once

// A level played in the whole application from the cover: through the level
// select, which opens on the page of the first open level, into that level,
// on a data home of its own; and the application killed in the middle of the
// level and started again.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "tools/PlaytestRunner.h"

namespace level_test {

// The level select shows three levels a page; the one given is open and all before it are finished.
inline std::string intoLevel(int level) {
    return "wait 600\n"
           "press CoverScreen.playButton\n"
           "wait 1000\n"
           "press LevelButtonView[" +
           std::to_string((level - 1) % 3 + 1) +
           "].icons\n"
           "wait 1000\n";
}

inline std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// The level's walkthrough by real presses at a stage size, with the levels before it finished in home.
inline PlaytestRun walkthroughFromTheCover(const DataHome& home, const LevelFolder& folder, const std::string& size) {
    return playtest_runner::playtest(home.argument() + " --app --size " + size,
                                     intoLevel(folder.level) + read(folder.folder / (folder.name + "Walkthrough.playtest")));
}

// The shortest play's first inputs in one run, the rest after Load in a second run on the same home.
inline PlaytestRun resumedAfter(const LevelFolder& folder, size_t stageEnd) {
    const Lines inputs = inputsOf(read(folder.shortestPlay()));
    const DataHome home(folder.name, folder.level - 1);
    const PlaytestRun first =
        playtest_runner::playtest(home.argument() + " --app", intoLevel(folder.level) + joined(inputs, 0, stageEnd));
    EXPECT_EQ(first.status, 0) << lastLine(first);
    return playtest_runner::playtest(home.argument() + " --app",
                                     intoLevel(folder.level) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                         joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
}

}  // namespace level_test
