// A redis-server of the test program's own: on a free loopback port, without persistence, in a
// temporary folder, stopped when the program ends (and by the kernel should the program die).
// Tests keep apart by giving each its own key prefix.
#pragma once

#include "tests/support/temp_dir.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class ThrowawayRedis {
public:
    // The program's one server, started on first use; null when redis-server is not installed
    // (the caller skips, saying so). Throws std::runtime_error when it is but will not start.
    static ThrowawayRedis* shared();
    // Whether redis-server is on the PATH.
    static bool installed();

    ThrowawayRedis();
    ~ThrowawayRedis();
    ThrowawayRedis(const ThrowawayRedis&) = delete;
    ThrowawayRedis& operator=(const ThrowawayRedis&) = delete;

    std::uint16_t port() const { return port_; }
    // "redis://127.0.0.1:PORT".
    std::string url() const;
    // Sends one command on a connection of its own and returns the reply as text: a status or
    // error line ("+OK", "-ERR ..."), an integer (":3"), a bulk string, or an array's items
    // joined by newlines.
    std::string command(const std::vector<std::string>& arguments) const;

private:
    bool start_on(std::uint16_t port);
    void stop();

    TempDir folder_{"redis"};
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

} // namespace testing_support
