// A blocking TCP connection to a loopback port for the benchmarks' clients, kept open between
// requests: write a request, read its answer by delimiter or by length.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench_support {

// Opens one TCP socket to the loopback address in the constructor and keeps it until the
// destructor closes it. Received bytes collect in buffer_: both read methods call fill until the
// buffer holds what they need, then take cuts that part off the front. Whatever arrived beyond it
// stays for the next read, so answers must be read in the order they come. A failed or closed
// connection surfaces as a runtime_error.
class LoopbackConnection {
public:
    // Throws when nothing listens on `port` (yet).
    explicit LoopbackConnection(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Without TCP_NODELAY a small write can be held back until earlier data is acknowledged,
        // which would distort measured latencies.
        const int on = 1;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A constructor that throws gets no destructor call, so the failure path has to close the
        // socket itself.
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket_);
            throw std::runtime_error("nothing listens on 127.0.0.1:" + std::to_string(port));
        }
    }
    ~LoopbackConnection() { ::close(socket_); }
    // A copy would close the same descriptor a second time.
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    // send may accept only part of the bytes, so the loop drops what went out and sends the rest.
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                throw std::runtime_error("the connection closed while writing");
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    // Everything up to and including `delimiter`.
    std::string read_until(std::string_view delimiter) {
        std::size_t found;
        // The search runs over the whole buffer each time, so a delimiter split between two
        // receives is still found.
        while ((found = buffer_.find(delimiter)) == std::string::npos) {
            fill();
        }
        return take(found + delimiter.size());
    }

    std::string read_exactly(std::size_t count) {
        while (buffer_.size() < count) {
            fill();
        }
        return take(count);
    }

private:
    void fill() {
        char chunk[16384];
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        // 0 means the peer closed its side and a negative value an error; neither may reach the
        // cast to size_t below.
        if (got <= 0) {
            throw std::runtime_error("the connection closed while reading");
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }

    std::string take(std::size_t count) {
        std::string taken = buffer_.substr(0, count);
        buffer_.erase(0, count);
        return taken;
    }

    int socket_;
    std::string buffer_;
};

} // namespace bench_support
