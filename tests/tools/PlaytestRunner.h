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

}  // namespace playtest_runner
