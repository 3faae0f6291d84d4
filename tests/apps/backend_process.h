// florimbo-backend started as a child process with its standard output and error on one pipe,
// for the tests that run the service as a program of its own.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace backend_process {

// The program with its standard output and error on one pipe, read with a generous deadline. It
// inherits this environment without any operator key or Redis address, plus `extra_environment`
// ("NAME=value").
class BackendProcess {
public:
    explicit BackendProcess(const std::vector<std::string>& arguments,
                            std::vector<std::string> extra_environment = {}) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        std::vector<std::string> argv_text = {FLORIMBO_BACKEND_BINARY};
        argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& text : argv_text) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("FLORIMBO_SECRET_KEY=", 0) != 0 &&
                text.rfind("FLORIMBO_REDIS_URL=", 0) != 0) {
                environment.push_back(*variable);
            }
        }
        for (auto& variable : extra_environment) {
            environment.push_back(variable.data());
        }
        environment.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, FLORIMBO_BACKEND_BINARY, &actions, nullptr,
                                        argv.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        output_fd_ = pipe_ends[0];
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + std::string(FLORIMBO_BACKEND_BINARY));
        }
    }

    ~BackendProcess() {
        if (!exit_status_) {
            kill(pid_, SIGKILL);
            wait_for_exit();
        }
        close(output_fd_);
    }

    // Reads until a line holding `text` has arrived; false at the end of output or the deadline.
    bool wait_for_output(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{output_fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            std::array<char, 4096> buffer{};
            const ssize_t bytes = read(output_fd_, buffer.data(), buffer.size());
            if (bytes <= 0) {
                return false;
            }
            output_.append(buffer.data(), static_cast<std::size_t>(bytes));
        }
        return true;
    }

    // Reads the rest of the output and returns the exit code (-1 when killed by a signal).
    int wait_for_exit() {
        while (wait_for_output("\x01never printed\x01")) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return *exit_status_;
    }

    void signal(int number) { kill(pid_, number); }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int output_fd_ = -1;
    std::string output_;
    std::optional<int> exit_status_;
};

// The port in "... listening on http://127.0.0.1:PORT (...".
inline int listening_port(const std::string& output) {
    const std::string marker = "listening on http://127.0.0.1:";
    const auto at = output.find(marker);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + marker.size());
}

} // namespace backend_process
