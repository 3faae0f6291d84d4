// Runs the game as a real process through the shell: a folder of its own for each test, and
// the run's exit status, standard output line by line and standard error.
#pragma once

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

// A folder of its own for one test, removed afterwards.
struct Folder {
    std::filesystem::path path;
    Folder(const std::string& kind, const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("florimbo-" + kind + "-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

struct GameRun {
    int status = -1;
    std::vector<std::string> out; // standard output, line by line
    std::string err;              // standard error
};

// Runs `prefix florimbo arguments` through the shell, standard error kept in a file in `folder`.
inline GameRun RunGame(const std::string& prefix, const std::string& arguments,
                       const Folder& folder) {
    const std::filesystem::path err_file = folder.path / "stderr.txt";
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

} // namespace game_process
