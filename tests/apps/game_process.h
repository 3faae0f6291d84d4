// Runs the game as a real process through the shell: a folder of its own for each test, and
// the run's exit status, standard output line by line and standard error.
#pragma once

#include "tests/support/temp_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace game_process {

struct GameRun {
    int status = -1;
    std::vector<std::string> out; // standard output, line by line
    std::string err;              // standard error
};

// Runs `prefix florimbo arguments` through the shell, standard error kept in a file in `folder`.
inline GameRun RunGame(const std::string& prefix, const std::string& arguments,
                       const testing_support::TempDir& folder) {
    const std::filesystem::path err_file = folder / "stderr.txt";
    const std::string command =
        prefix + " " + FLORIMBO_BINARY + " " + arguments + " 2>" + err_file.string();
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        run.out.push_back(line);
    }
    std::ifstream err(err_file);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

struct CommandRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs `command` through the shell, its standard error joined to its standard output.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace game_process
