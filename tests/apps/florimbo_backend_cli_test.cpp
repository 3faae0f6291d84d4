// florimbo-backend run as a real process: help, bad flags, listening on a picked port and
// stopping on SIGTERM, refusing plain HTTP off loopback, writing a certificate pair, and the
// access log on standard error, off or in a file reopened on SIGHUP, and the leaderboards in
// Redis.
#include "tests/apps/backend_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_redis.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <netinet/in.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Runs the service binary as a child process and judges it from outside, by its exit code, its
// combined output, the files it leaves and loopback sockets. Runs that end by themselves go
// through run_backend, which returns the status and the text. Runs that keep serving hold a
// BackendProcess: the test waits for the startup line, reads the port from it where it needs one,
// acts, then sends a signal and waits for the exit. Output arrives in pieces, so the line has to
// be read to its end before the port is parsed. Checks that something was not printed come after
// the exit, when the output is complete.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using backend_process::BackendProcess;
using backend_process::listening_port;

// What a finished run left behind: the exit code, or -1 when a signal ended it, and standard
// output and error mixed in the order they reached the pipe.
struct Outcome {
    int status;
    std::string output;
};

// For arguments that make the program end by itself. Reading gives up after 30 seconds, but the
// wait for the exit that follows has no limit, so a program that keeps serving would hang the test
// here.
Outcome run_backend(const std::vector<std::string>& arguments) {
    BackendProcess process(arguments);
    // This wait is what reads the pipe to its end; before it, output() would still be empty.
    const int status = process.wait_for_exit();
    return {status, process.output()};
}

// Reads the whole file; empty when it is missing.
std::string file_text(const fs::path& path) {
    std::string text;
    // A file that cannot be opened counts as empty, which lets a polling caller treat "not created
    // yet" like "not written yet".
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        // fread may fill the buffer partly, so just n bytes are appended: a file of 5000 bytes
        // comes as 4096, then 904, then 0, which ends the loop. A read error ends it too, with the
        // text so far.
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
            text.append(buffer.data(), n);
        }
        std::fclose(file);
    }
    return text;
}

// Waits (with a generous deadline) until the file holds `text`.
bool file_comes_to_hold(const fs::path& path, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The file is opened again by its path in each round, so this also follows a log that was
    // renamed away and created anew. Text that is already there returns true without a sleep.
    while (!contains(file_text(path), text)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        usleep(10'000);
    }
    return true;
}

// One POST to `route` on its own connection, read until the service closes it.
void post_once(int port, const std::string& route) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void. A
    // failure ends the helper, while the calling test goes on.
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Content-Length matches the two bytes of the `{}` body, and `Connection: close` asks the
    // service to end the connection, which the read loop below relies on.
    const std::string request = "POST " + route +
                                " HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n"
                                "Connection: close\r\n\r\n{}";
    ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    std::array<char, 4096> buffer{};
    pollfd readable{fd, POLLIN, 0};
    // The answer is thrown away; reading just holds the socket open until the service has finished
    // with the request. The loop ends on a close, on an error or after 30 seconds without data.
    while (poll(&readable, 1, 30'000) > 0 && read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
}

// Tries the TCP handshake alone and sends no request, so true means that something listens on the
// port, not that it answers HTTP.
bool accepts_connections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The caller checks the port first: the -1 that listening_port returns for a missing line
    // would turn into 65535 in this cast.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

TEST(FlorimboBackendCommandLine, HelpListsEveryFlagWithItsDefault) {
    const Outcome run = run_backend({"--help"});
    EXPECT_EQ(run.status, 0);
    // Flags and defaults are looked for anywhere in the text, so the help may be reworded or
    // reordered freely, but a renamed flag or a changed default has to be changed here too.
    for (const char* flag : {"--listen", "--db", "--cert", "--key", "--insecure", "--generate-cert",
                             "--title-id", "--seed", "--secret-key-file", "--threads",
                             "--access-log", "--max-connections", "--max-connections-per-address",
                             "--head-timeout", "--redis", "--redis-prefix", "--single-instance"}) {
        EXPECT_TRUE(contains(run.output, flag)) << flag << "\n" << run.output;
    }
    for (const char* default_value : {"127.0.0.1:8480", "F10B0", "FLORIMBO_SECRET_KEY",
                                      "backend.db", "standard error", "1024", "256", "SIGHUP"}) {
        EXPECT_TRUE(contains(run.output, default_value)) << default_value << "\n" << run.output;
    }
}

TEST(FlorimboBackendCommandLine, BadFlagsAreNamedAndExitWithTwo) {
    TempDir folder{"cli"};
    const std::string db = (folder.path() / "backend.db").string();
    // Pairs the arguments with the flag that the message must name. That need not be a flag that
    // was given: `--cert` alone has to name the missing `--key`, and a PostgreSQL database has to
    // name `--single-instance`.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--listen"}, "--listen"},
        {{"--listen", "127.0.0.1", "--db", db}, "--listen"},
        {{"--listen", "127.0.0.1:99999", "--db", db}, "--listen"},
        {{"--listen", "nowhere:80", "--db", db}, "--listen"},
        {{"--threads", "0", "--db", db}, "--threads"},
        {{"--threads", "two", "--db", db}, "--threads"},
        {{"--cert", "x.pem", "--db", db}, "--key"},
        {{"--key", "x.pem", "--db", db}, "--cert"},
        {{"--secret-key-file", (folder.path() / "missing").string(), "--db", db},
         "--secret-key-file"},
        {{"--max-connections", "0", "--db", db}, "--max-connections"},
        {{"--max-connections-per-address", "many", "--db", db}, "--max-connections-per-address"},
        {{"--head-timeout", "0", "--db", db}, "--head-timeout"},
        {{"--redis", "redis://:pw@127.0.0.1:many", "--db", db}, "--redis"},
        {{"--db", "postgresql://florimbo@db.example/florimbo"}, "--single-instance"},
    };
    for (const auto& [arguments, named] : cases) {
        const Outcome run = run_backend(arguments);
        // Status 2 stands for a command line that is refused; a start that fails later gives 1 in
        // the tests below. The first argument labels the failure, so a case needs at least one.
        EXPECT_EQ(run.status, 2) << arguments[0] << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, named)) << named << "\n" << run.output;
    }
    // The cases with a file database share this path, so one look after the loop covers them all.
    EXPECT_FALSE(fs::exists(db)) << "a bad flag stops the program before it opens the database";
}

TEST(FlorimboBackendCommandLine, PortZeroPrintsThePickedPortAndSigtermStopsCleanly) {
    TempDir folder{"cli"};
    // The `data` folder is not created here, which leaves that to the service.
    const fs::path db = folder.path() / "data" / "backend.db";
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The process is
    // declared after the folder and therefore destroyed before it, so the child is gone when its
    // files are removed.
    BackendProcess process({"--listen", "127.0.0.1:0", "--db", db.string(), "--title-id", "AB12"});
    ASSERT_TRUE(process.wait_for_output("listening on")) << process.output();
    // The end of the line needs a wait of its own: if a read stopped after `:48` of `:48213`, the
    // port would parse as 48.
    ASSERT_TRUE(process.wait_for_output(")\n")) << process.output();
    const int port = listening_port(process.output());
    // Catches both failures of the parse: -1 when the marker is missing and 0 when no digits
    // follow it.
    ASSERT_GT(port, 0) << process.output();
    EXPECT_TRUE(contains(process.output(), "(title AB12, database " + db.string() + ")"))
        << process.output();
    EXPECT_TRUE(contains(process.output(), "operator routes are off")) << process.output();
    EXPECT_TRUE(fs::exists(db)) << "the database and its folder are created on first start";
    EXPECT_TRUE(accepts_connections(port));

    process.signal(SIGTERM);
    // A zero shows that the program handled the signal and returned normally, since death by
    // SIGTERM would give -1. The wait also has to precede the second connection attempt, which
    // expects the listener to be gone.
    EXPECT_EQ(process.wait_for_exit(), 0) << process.output();
    EXPECT_TRUE(contains(process.output(), "stopped")) << process.output();
    EXPECT_FALSE(accepts_connections(port));
}

TEST(FlorimboBackendCommandLine, TheStartNamesItsRedisAndStopsWhenItCannotReachIt) {
    TempDir folder{"cli"};
    const std::string db = (folder.path() / "backend.db").string();
    // The URL is well formed but nothing is expected to listen on port 1, so this is a failed
    // start with status 1, not a usage error. The address must be printed without the password and
    // with the database number, `/0`, filled in.
    const Outcome unreachable =
        run_backend({"--db", db, "--redis", "redis://:topsecret@127.0.0.1:1"});
    EXPECT_EQ(unreachable.status, 1) << unreachable.output;
    EXPECT_TRUE(contains(unreachable.output, "redis://127.0.0.1:1/0")) << unreachable.output;
    EXPECT_FALSE(contains(unreachable.output, "topsecret")) << unreachable.output;

    const auto* redis = testing_support::ThrowawayRedis::shared();
    // The skip returns from the test here, after the checks that need no Redis have already run.
    if (redis == nullptr) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    // From the environment, so that a password stays out of the process list.
    BackendProcess process({"--listen", "127.0.0.1:0", "--db", db},
                           {"FLORIMBO_REDIS_URL=" + redis->url()});
    ASSERT_TRUE(process.wait_for_output(")\n")) << process.output();
    EXPECT_TRUE(contains(process.output(), "leaderboards in Redis at " + redis->url() + "/0)"))
        << process.output();
    process.signal(SIGTERM);
    EXPECT_EQ(process.wait_for_exit(), 0) << process.output();
}

TEST(FlorimboBackendCommandLine, AnOperatorKeyFromTheEnvironmentOrAFileTurnsTheOperatorRoutesOn) {
    TempDir folder{"cli"};
    const fs::path key_file = folder.path() / "secret";
    {
        std::FILE* file = std::fopen(key_file.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("file-secret-value\n", file);
        // Closing flushes the text, so the key is on disk before a child reads the file.
        std::fclose(file);
        // Replaces whatever mode the umask gave with read and write for the owner (0600).
        fs::permissions(key_file, fs::perms::owner_read | fs::perms::owner_write);
    }
    const std::string db = (folder.path() / "backend.db").string();
    // The two sources are tried one at a time. BackendProcess drops an inherited operator key from
    // the environment, so a key set on the developer's machine cannot make the file case pass.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"--secret-key-file", key_file.string()}, {}},
        {{}, {"FLORIMBO_SECRET_KEY=environment-secret-value"}},
    };
    for (const auto& [flags, environment] : cases) {
        std::vector<std::string> arguments = {"--listen", "127.0.0.1:0", "--db", db};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        BackendProcess process(arguments, environment);
        ASSERT_TRUE(process.wait_for_output("listening on")) << process.output();
        // SIGINT has to stop the service as cleanly as the SIGTERM used elsewhere. Waiting for the
        // exit also frees the database, which the next case opens again.
        process.signal(SIGINT);
        EXPECT_EQ(process.wait_for_exit(), 0) << process.output();
        EXPECT_FALSE(contains(process.output(), "operator routes are off")) << process.output();
        // Both keys share this ending, so one search shows that neither was printed.
        EXPECT_FALSE(contains(process.output(), "secret-value")) << process.output();
    }
}

TEST(FlorimboBackendCommandLine, PlainHttpOffLoopbackIsRefusedWithoutInsecure) {
    TempDir folder{"cli"};
    const std::string db = (folder.path() / "backend.db").string();
    const Outcome refused = run_backend({"--listen", "0.0.0.0:0", "--db", db});
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_TRUE(contains(refused.output, "--insecure")) << refused.output;

    // The same command with one flag added, so the flag alone accounts for the different result.
    // Waiting for the startup text is enough here; listening_port looks for the loopback address
    // and would not find this one.
    BackendProcess allowed({"--listen", "0.0.0.0:0", "--db", db, "--insecure"});
    EXPECT_TRUE(allowed.wait_for_output("listening on")) << allowed.output();
    allowed.signal(SIGTERM);
    EXPECT_EQ(allowed.wait_for_exit(), 0) << allowed.output();
}

TEST(FlorimboBackendCommandLine, GenerateCertWritesBothFilesSaysHowToUseThemAndServesHttps) {
    TempDir folder{"cli"};
    const fs::path certs = folder.path() / "certs";
    const Outcome run = run_backend({"--generate-cert", certs.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    const fs::path certificate = certs / "florimbo-backend.crt";
    const fs::path key = certs / "florimbo-backend.key";
    EXPECT_TRUE(fs::exists(certificate));
    EXPECT_TRUE(fs::exists(key));
    EXPECT_TRUE(contains(run.output, certificate.string())) << run.output;
    // The output has to hold both flags with their paths in this order, ready to be pasted into
    // the next command, and the run below starts the service with the same pair.
    EXPECT_TRUE(contains(run.output, "--cert " + certificate.string() + " --key " + key.string()))
        << run.output;
    EXPECT_TRUE(contains(run.output, "CA file")) << run.output;

    BackendProcess https({"--listen", "127.0.0.1:0", "--db", (folder.path() / "b.db").string(),
                          "--cert", certificate.string(), "--key", key.string()});
    // No client connects, so the scheme in the startup line is the evidence for TLS. Getting this
    // far also shows that the two files match, as the TLS context rejects a key that does not
    // belong to the certificate.
    EXPECT_TRUE(https.wait_for_output("listening on https://127.0.0.1:")) << https.output();
    https.signal(SIGTERM);
    EXPECT_EQ(https.wait_for_exit(), 0) << https.output();

    const Outcome again = run_backend({"--generate-cert", certs.string()});
    EXPECT_EQ(again.status, 1) << "an existing key is never overwritten\n" << again.output;
}

TEST(FlorimboBackendCommandLine, TheAccessLogGoesToStandardErrorNowhereOrAFileReopenedOnSighup) {
    TempDir folder{"cli"};
    const std::string db = (folder.path() / "backend.db").string();
    // The space after the route ends the match there, so a longer route with the same beginning
    // would not count.
    const std::string line = "POST /Client/GetTitleData ";
    for (const bool off : {false, true}) {
        std::vector<std::string> arguments = {"--listen", "127.0.0.1:0", "--db", db};
        if (off) {
            arguments.insert(arguments.end(), {"--access-log", "off"});
        }
        BackendProcess process(arguments);
        ASSERT_TRUE(process.wait_for_output(")\n")) << process.output();
        post_once(listening_port(process.output()), "/Client/GetTitleData");
        // Waited for just when the line is expected: waiting for text that must not come would use
        // up the 30-second deadline.
        if (!off) {
            EXPECT_TRUE(process.wait_for_output(line)) << process.output();
        }
        process.signal(SIGTERM);
        EXPECT_EQ(process.wait_for_exit(), 0) << process.output();
        // Covers both passes once the output is complete: the line must be present when off is
        // false and absent when it is true.
        EXPECT_EQ(contains(process.output(), line), !off) << process.output();
    }

    const fs::path log = folder.path() / "access.log";
    BackendProcess process({"--listen", "127.0.0.1:0", "--db", db, "--access-log", log.string()});
    ASSERT_TRUE(process.wait_for_output(")\n")) << process.output();
    const int port = listening_port(process.output());
    post_once(port, "/Client/GetTitleData");
    // Makes sure the first request is in the log before the file is moved away.
    ASSERT_TRUE(file_comes_to_hold(log, "POST /Client/GetTitleData ")) << file_text(log);
    // Moves the log as a rotation does. The service's open file follows the rename, so until it
    // reopens the path its lines would go into `access.log.1`.
    fs::rename(log, folder.path() / "access.log.1");
    process.signal(SIGHUP);
    // The second request has to wait for this message. Sent earlier, it could still be logged to
    // the renamed file, and both checks below would fail.
    ASSERT_TRUE(process.wait_for_output("reopened the access log " + log.string()))
        << process.output();
    post_once(port, "/Client/GetUserData");
    EXPECT_TRUE(file_comes_to_hold(log, "POST /Client/GetUserData ")) << file_text(log);
    EXPECT_FALSE(contains(file_text(folder.path() / "access.log.1"), "GetUserData"));
    process.signal(SIGTERM);
    EXPECT_EQ(process.wait_for_exit(), 0) << process.output();
    // The common start of both routes, so neither request may have reached the output while the
    // log went to a file.
    EXPECT_FALSE(contains(process.output(), "POST /Client/")) << process.output();

    // The parent folder does not exist, so opening the log fails. The flag itself is well formed,
    // hence status 1 and not 2.
    const fs::path unopenable = folder.path() / "missing" / "access.log";
    const Outcome refused = run_backend({"--db", db, "--access-log", unopenable.string()});
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_TRUE(contains(refused.output, "cannot open the access log " + unopenable.string()))
        << refused.output;
}

} // namespace
