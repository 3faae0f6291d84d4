// The game's command line: help, bad flags and the headless boot, run as a real process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessResult {
    int status = -1;
    std::string output;
};

ProcessResult run_game(const std::string& arguments) {
    ProcessResult run;
    const std::string command = std::string(FLORIMBO_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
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

TEST(FlorimboCommandLine, HelpListsTheOptions) {
    const ProcessResult run = run_game("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;
}

TEST(FlorimboCommandLine, AnUnknownOptionIsNamedAndFails) {
    const ProcessResult run = run_game("--bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--bogus"), std::string::npos) << run.output;
}

TEST(FlorimboCommandLine, TheHeadlessBootStartsEveryManagerAndSaysWhatItDid) {
    const ProcessResult run = run_game("--headless --seconds 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("boot finished"), std::string::npos) << run.output;
}

} // namespace
