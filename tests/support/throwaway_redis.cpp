// Starting redis-server on a port probed free, and telling it from another test program's
// server that took the same port meanwhile: ours answers CONFIG GET dir with our folder.
#include "tests/support/throwaway_redis.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// Tries the PATH folders in order and takes the first one holding an executable `redis-server`. An
// unset PATH counts as empty, so the loop never runs and the result is nullopt.
std::optional<std::string> redis_program() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "redis-server";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// Binding with port 0 left in the address makes the kernel pick a free port, which getsockname
// then reads back. The port is released before returning, so another process can take it before
// the server does; `start_on` copes with that.
std::uint16_t probed_free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// One RESP connection, read through a buffer.
class RespSocket {
public:
    // A refused connection does not throw but shows in `connected()`, because `start_on` polls
    // with fresh sockets until the server listens.
    explicit RespSocket(std::uint16_t port) : descriptor_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address),
                               sizeof address) == 0;
    }
    ~RespSocket() { ::close(descriptor_); }
    RespSocket(const RespSocket&) = delete;
    RespSocket& operator=(const RespSocket&) = delete;

    bool connected() const { return connected_; }

    // Encodes the command as a RESP array of bulk strings: {"GET", "k"} becomes
    // "*2\r\n$3\r\nGET\r\n$1\r\nk\r\n". Lengths count bytes, so an argument may hold spaces or
    // line breaks.
    void send(const std::vector<std::string>& arguments) {
        std::string text = "*" + std::to_string(arguments.size()) + "\r\n";
        for (const std::string& argument : arguments) {
            text += "$" + std::to_string(argument.size()) + "\r\n" + argument + "\r\n";
        }
        // The kernel may accept only part of the text, so the loop goes on from the first unsent
        // byte.
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::send(descriptor_, text.data() + sent, text.size() - sent, 0);
            if (n <= 0) {
                throw std::runtime_error("the throwaway Redis closed the connection");
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    // Reads exactly one reply, choosing by its first byte, and calls itself for the items of an
    // array.
    std::string reply() {
        const std::string line = read_line();
        if (line.empty()) {
            throw std::runtime_error("the throwaway Redis answered an empty line");
        }
        const std::string rest = line.substr(1);
        switch (line[0]) {
        case '$': {
            // A null bulk string comes back as an empty string, so callers cannot tell a missing
            // value from an empty one.
            if (rest == "-1") {
                return {};
            }
            // The length leaves out the closing "\r\n": for "$5" this reads 7 bytes and returns
            // the first 5. Reading all 7 keeps the next reply aligned.
            std::string bulk = read_exactly(std::stoul(rest) + 2);
            return bulk.substr(0, bulk.size() - 2);
        }
        case '*': {
            std::string items;
            // "*2" with the items "dir" and "/tmp/x" gives "dir\n/tmp/x". A count of 0 or -1 skips
            // the loop and gives an empty string.
            for (long i = 0, n = std::stol(rest); i < n; ++i) {
                items += (i > 0 ? "\n" : "") + reply();
            }
            return items;
        }
        // Status, error and integer lines keep their leading character, so "-ERR ..." is returned
        // rather than thrown and stays distinguishable from "+OK".
        default:
            return line;
        }
    }

private:
    void read_more() {
        char chunk[4096];
        const ssize_t n = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            throw std::runtime_error("the throwaway Redis closed the connection");
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    std::string read_line() {
        std::size_t end = 0;
        while ((end = buffer_.find("\r\n")) == std::string::npos) {
            read_more();
        }
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return line;
    }
    std::string read_exactly(std::size_t size) {
        while (buffer_.size() < size) {
            read_more();
        }
        std::string bytes = buffer_.substr(0, size);
        buffer_.erase(0, size);
        return bytes;
    }

    int descriptor_;
    bool connected_ = false;
    // Bytes received but not yet consumed. One recv may bring several lines, and what follows the
    // current one waits here for the next read.
    std::string buffer_;
};

} // namespace

bool ThrowawayRedis::installed() {
    return redis_program().has_value();
}

ThrowawayRedis* ThrowawayRedis::shared() {
    static const bool is_installed = installed();
    if (!is_installed) {
        return nullptr;
    }
    // Should the constructor throw, the static stays uninitialised and the next call tries again.
    // Otherwise the server is stopped when statics are destroyed at normal exit.
    static const std::unique_ptr<ThrowawayRedis> server = std::make_unique<ThrowawayRedis>();
    return server.get();
}

ThrowawayRedis::ThrowawayRedis() {
    // Each attempt probes anew, since a failed one often means the port was lost to another
    // process.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (start_on(probed_free_port())) {
            return;
        }
    }
    throw std::runtime_error("the throwaway redis-server would not start; see its log in " +
                             folder_.path().string());
}

// `folder_` is destroyed after this body, by which time `stop` has waited for the server using it
// to exit.
ThrowawayRedis::~ThrowawayRedis() {
    stop();
}

std::string ThrowawayRedis::url() const {
    return "redis://127.0.0.1:" + std::to_string(port_);
}

bool ThrowawayRedis::start_on(std::uint16_t port) {
    // Requires `redis-server` on the PATH; `shared` checks `installed` before constructing.
    const std::string program = *redis_program();
    const std::string log = (folder_ / "redis.log").string();
    std::vector<std::string> arguments = {program,
                                          "--port",
                                          std::to_string(port),
                                          "--bind",
                                          "127.0.0.1",
                                          "--save",
                                          "",
                                          "--appendonly",
                                          "no",
                                          "--dir",
                                          folder_.path().string(),
                                          "--logfile",
                                          log};
    // These pointers refer into `arguments`, which must stay unchanged until exec. The array is
    // built before the fork because allocating memory in the child is not safe if the parent has
    // other threads.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork for redis-server");
    }
    if (pid_ == 0) {
        // Only calls that are safe after a fork until exec: the server goes with this program.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would ever come; a changed
        // parent pid reveals this and the child quits.
        if (::getppid() != parent) {
            ::_exit(1);
        }
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    port_ = port;
    // It listens within milliseconds; a few seconds at most on a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG lets the loop keep polling. A child reaped here must not be signalled later, as
        // its pid may be reused, hence the reset to -1.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1; // it exited: most likely the port was taken meanwhile
            return false;
        }
        RespSocket probe(port);
        if (probe.connected()) {
            probe.send({"CONFIG", "GET", "dir"});
            const std::string reply = probe.reply();
            // Redis reports its working directory with symbolic links resolved, so the folder must
            // be made canonical before comparing.
            if (reply == "dir\n" + std::filesystem::canonical(folder_.path()).string()) {
                return true;
            }
            stop(); // another program's server on that port
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop();
    return false;
}

// Waits until the server has really exited, leaving no zombie. Resetting `pid_` makes a repeated
// call, such as the destructor's after a failed start, do nothing.
void ThrowawayRedis::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

// Each call opens its own connection, so connection state such as SELECT or MULTI does not carry
// over to the next. Redis errors come back as text; only connection failures and malformed replies
// throw.
std::string ThrowawayRedis::command(const std::vector<std::string>& arguments) const {
    RespSocket socket(port_);
    if (!socket.connected()) {
        throw std::runtime_error("cannot connect to the throwaway Redis on port " +
                                 std::to_string(port_));
    }
    socket.send(arguments);
    return socket.reply();
}

} // namespace testing_support
