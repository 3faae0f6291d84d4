// The throwaway cluster: programs spawned with an argument vector (no shell), waited for, and
// their output kept in a log file to quote when one fails.
#include "tests/support/throwaway_postgres.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

const std::filesystem::path postgres_bin = "/usr/lib/postgresql/15/bin";

// Binds to port 0 so that the system picks a free port, reads the number back with getsockname(),
// and closes the socket so the server can bind that port itself.
int free_loopback_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("no free loopback port for PostgreSQL");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A static inside a function is built on first use, so it is ready whenever shared() or why_not()
// is called, whatever the order of static initialisation.
std::string& start_failure() {
    static std::string reason;
    return reason;
}

} // namespace

// The first call does all the work and its outcome is final: after a failure each later call
// returns null without another try. The reason is then in why_not(), which stays empty until
// shared() has failed.
ThrowawayPostgres* ThrowawayPostgres::shared() {
    // Made once, destroyed at the program's exit (which stops the cluster).
    static std::unique_ptr<ThrowawayPostgres> cluster = []() -> std::unique_ptr<ThrowawayPostgres> {
        if (!std::filesystem::exists(postgres_bin / "initdb")) {
            start_failure() = "PostgreSQL 15 is not installed (no " +
                              (postgres_bin / "initdb").string() + "; scripts/setup installs it)";
            return nullptr;
        }
        try {
            return std::unique_ptr<ThrowawayPostgres>(new ThrowawayPostgres());
        } catch (const std::exception& error) {
            start_failure() = error.what();
            return nullptr;
        }
    }();
    return cluster.get();
}

const std::string& ThrowawayPostgres::why_not() {
    return start_failure();
}

ThrowawayPostgres::ThrowawayPostgres() {
    data_ = folder_ / "data";
    socket_ = folder_ / "socket";
    std::filesystem::create_directories(socket_);
    // PostgreSQL's server programs refuse to run as root, so run() switches to the postgres user,
    // who must own these folders to write in them. data_ needs no change of owner, as initdb
    // creates it as that user.
    if (::geteuid() == 0) {
        const passwd* postgres = ::getpwnam("postgres");
        if (postgres == nullptr) {
            throw std::runtime_error("running as root, and there is no postgres user to run "
                                     "PostgreSQL as");
        }
        for (const auto& path : {folder_.path(), socket_}) {
            if (::chown(path.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
                throw std::runtime_error("cannot hand " + path.string() + " to postgres");
            }
        }
    }
    port_ = free_loopback_port();
    run("initdb", {"-D", data_.string(), "-U", "postgres", "-A", "trust", "-E", "UTF8",
                   "--no-locale", "--no-sync", "--no-instructions"});
    {
        // Comes after initdb, which writes this file and wants an empty data folder. Appending is
        // enough because PostgreSQL takes the last setting of a name. Turning off fsync and its
        // companions trades crash safety for speed, which suits data that is thrown away.
        std::ofstream conf(data_ / "postgresql.conf", std::ios::app);
        conf << "port = " << port_ << "\n"
             << "listen_addresses = '127.0.0.1'\n"
             << "unix_socket_directories = '" << socket_.string() << "'\n"
             << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
             << "shared_buffers = 16MB\nmax_connections = 100\n";
    }
    // With -w, pg_ctl returns once the server is ready, or fails after 60 seconds and makes run()
    // throw. So started_ is set only for a running server.
    run("pg_ctl",
        {"start", "-D", data_.string(), "-l", (folder_ / "server.log").string(), "-w", "-t", "60"});
    started_ = true;
}

ThrowawayPostgres::~ThrowawayPostgres() {
    if (started_) {
        try {
            // Immediate mode skips the orderly shutdown; the recovery it would require at the next
            // start never comes, as the data is not used again.
            run("pg_ctl", {"stop", "-D", data_.string(), "-m", "immediate", "-w"});
        } catch (const std::exception&) {
            // The folder goes anyway; a server left behind has nothing left to serve.
        }
    }
}

// Names count up as test1, test2 and so on, giving each caller its own database inside the one
// cluster.
std::string ThrowawayPostgres::fresh_database() {
    const std::string name = "test" + std::to_string(++databases_);
    run("createdb", {"-h", socket_.string(), "-p", std::to_string(port_), "-U", "postgres", name});
    return name;
}

// -X leaves out the user's psqlrc, so local settings cannot change the result. A failing statement
// makes psql exit with an error, which run() turns into an exception.
void ThrowawayPostgres::execute(const std::string& name, const std::string& sql) const {
    run("psql", {"-h", socket_.string(), "-p", std::to_string(port_), "-U", "postgres", "-X", "-q",
                 "-v", "ON_ERROR_STOP=1", "-d", name, "-c", sql});
}

// The host is left empty before the slash and given as a folder in the query, which makes libpq
// connect through the Unix socket there. The port is still needed, since it is part of the socket
// file's name.
std::string ThrowawayPostgres::url(const std::string& name) const {
    return "postgresql://postgres@/" + name + "?host=" + socket_.string() +
           "&port=" + std::to_string(port_);
}

void ThrowawayPostgres::run(const std::string& program,
                            const std::vector<std::string>& arguments) const {
    std::vector<std::string> words;
    if (::geteuid() == 0) {
        // The "--" ends runuser's own options, so that flags such as -D reach the PostgreSQL
        // program.
        words = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    }
    words.push_back((postgres_bin / program).string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Holds pointers into the strings of `words`, which must not change from here until the exec.
    // execv() needs the closing null.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // One file per program, emptied at each run, so a failure quotes only the latest output of
    // that program.
    const std::filesystem::path output = folder_ / (program + ".out");
    const pid_t child = ::fork();
    // The child opens the file before runuser changes the user, so the program writes through an
    // inherited descriptor. It leaves with _exit() so that the parent's exit handlers and buffered
    // output are not run twice.
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            ::close(out);
        }
        // initdb must be able to stand in its working folder as postgres.
        if (::chdir(folder_.path().c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait, death by a signal and a non-zero exit all count as failure.
    // Code 127 can mean that the exec itself failed, 126 that the working folder could not be
    // entered.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed: " + read_all(output));
    }
}

} // namespace testing_support
