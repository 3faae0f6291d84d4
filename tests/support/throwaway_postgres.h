// A PostgreSQL cluster of a test program's own: initdb and pg_ctl (PostgreSQL 15 from Debian) on
// a temporary folder, listening on a free loopback port and on a socket in that folder, with
// durability off so that it starts in about a second; stopped and removed when the program
// ends. As root (CI) its programs run as the `postgres` system user, since initdb refuses root.
//
// One cluster serves every test of a program: `shared()` starts it on first use. Each test
// takes a fresh database of its own with `fresh_database`.
#pragma once

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class ThrowawayPostgres {
public:
    // The program's cluster, started on the first call; null when it cannot start, with the
    // reason in `why_not` (the binaries missing, say), for the test to skip with.
    static ThrowawayPostgres* shared();
    static const std::string& why_not();

    ~ThrowawayPostgres(); // stops the cluster at once (pg_ctl stop -m immediate)
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // A new empty database; its name, for `url` and `execute`.
    std::string fresh_database();
    // The URL of the database `name` over the cluster's socket.
    std::string url(const std::string& name) const;
    int port() const { return port_; }
    // Runs SQL text on the database `name` (psql), for a test that arranges what a store
    // would not write itself.
    void execute(const std::string& name, const std::string& sql) const;

private:
    ThrowawayPostgres();
    // Runs a PostgreSQL program with `arguments`, as `postgres` when this process is root;
    // throws std::runtime_error with its output when it fails.
    void run(const std::string& program, const std::vector<std::string>& arguments) const;

    TempDir folder_{"postgres"};
    std::filesystem::path data_;
    std::filesystem::path socket_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};

} // namespace testing_support
