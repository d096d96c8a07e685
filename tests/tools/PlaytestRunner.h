#pragma once

// Runs the playtest driver that is built beside the test executables.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace playtest_runner {

using Lines = std::vector<std::string>;

struct PlaytestRun {
    int status = -1;
    // Every line printed but the trace lines.
    Lines lines;
};

// The last line: the reason of a failure, or the replay stream after a run that passed.
inline std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// Runs `playtest ARGUMENTS SCRIPT`; environment ("NAME=value ...") is put before the command.
inline PlaytestRun playtest(const std::string& arguments, const std::string& script,
                            const std::string& environment = "") {
    const auto scriptPath = std::filesystem::temp_directory_path() / ("playtest-script-" + std::to_string(getpid()));
    std::ofstream(scriptPath) << script;
    const std::string command = environment + " " +
                                platform::files::join(platform::files::applicationDirectory(), "playtest") + " " +
                                arguments + " " + scriptPath.string() + " 2>/dev/null";
    PlaytestRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string output;
    std::array<char, 4096> buffer;
    for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("trace ")) run.lines.push_back(line);
    }
    std::filesystem::remove(scriptPath);
    return run;
}

// Whole runs of the application on one data home, which continue one
// another as launches of the game do, with the debug controls (the level
// skip) switched on through the override file of a home folder of its own.
class DebugAppRuns {
public:
    explicit DebugAppRuns(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(root_ / "data");
        std::ofstream(root_ / "home" / ".quor_escape_rc") << "debugMenuControls: true\n";
    }
    ~DebugAppRuns() { std::filesystem::remove_all(root_); }
    DebugAppRuns(const DebugAppRuns&) = delete;
    DebugAppRuns& operator=(const DebugAppRuns&) = delete;

    // arguments: more options of the driver, such as "--size 1024x768".
    PlaytestRun run(const std::string& script, const std::string& arguments = "") const {
        return playtest("--app " + arguments + " --data-home " + (root_ / "data").string(), script,
                        "HOME=" + (root_ / "home").string());
    }

private:
    std::filesystem::path root_;
};

}  // namespace playtest_runner
