// Runs a program as a child process with its output thrown away (or its standard output kept in
// a file), and measures it: the wall-clock
// time until it ended, the CPU time of it and the children it waited for, its peak resident
// memory and whether it exited with status 0. For the benchmarks that time a real program.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ChildRun {
    double wall_seconds = 0.0;
    double cpu_seconds = 0.0;
    double peak_rss_mb = 0.0;
    bool ok = false;
};

// `words` is the program's path, then its arguments; its standard output goes to `output`.
inline ChildRun RunQuietly(std::vector<std::string> words,
                           const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            const auto seconds = [](timeval t) {
                return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
            };
            run.wall_seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
            run.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

} // namespace bench_support
