// The loopback test server, on Boost.Beast's blocking calls: one thread accepts, one thread per
// connection reads requests and writes answers until the client closes or the server stops.
#include "tests/support/loopback_http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace testing_support {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// The four-iterator form of std::equal also compares lengths, so "Content" does not match
// "Content-Type". The casts matter because std::tolower is undefined for a negative char.
bool same_name(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Above Beast's default of 1 MB, so that tests can send large bodies.
constexpr std::uint64_t request_body_limit = 16 * 1024 * 1024;

// Port 0 lets the system choose a free port; the users of this endpoint read the real number back
// with local_endpoint().
const tcp::endpoint any_loopback_port{asio::ip::address_v4::loopback(), 0};

std::string loopback_url(unsigned short port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace

std::string ReceivedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) {
            return value;
        }
    }
    return {};
}

// Tells a header sent twice (2) from one sent once (1), which header() cannot, as it stops at the
// first match.
std::size_t ReceivedRequest::header_count(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(headers.begin(), headers.end(),
                      [&](const auto& entry) { return same_name(entry.first, name); }));
}

// The acceptor is built on io, so io must stay declared first: it is then constructed before the
// acceptor and destroyed after it.
struct LoopbackHttpServer::Listener {
    asio::io_context io;
    tcp::acceptor acceptor{io, any_loopback_port};
};

// Building the acceptor from an endpoint already opens, binds and listens, so the port is known
// before the thread starts and a client may connect as soon as the constructor returns.
LoopbackHttpServer::LoopbackHttpServer() : listener_(std::make_unique<Listener>()) {
    port_ = listener_->acceptor.local_endpoint().port();
    accept_thread_ = std::thread([this] { accept_connections(); });
}

// The order matters: set the flag, wake and join the accepting thread, and only then end the
// connections, because until that join another connection could still be added.
LoopbackHttpServer::~LoopbackHttpServer() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so that a thread in wait_unless_stopping() cannot test the flag,
        // miss the notification and then sleep out its whole delay.
        stopping_ = true;
    }
    stopping_changed_.notify_all();

    // The blocking accept returns only for a connection: make one.
    {
        asio::io_context io;
        tcp::socket wake(io);
        boost::system::error_code ignored;
        wake.connect({asio::ip::address_v4::loopback(), port_}, ignored);
    }
    accept_thread_.join();

    // No connection starts any more; shutting the open ones down ends their blocking reads.
    {
        const std::lock_guard lock(mutex_);
        // Shuts the sockets down without closing them: each serve() still owns its handle and
        // closes it itself.
        for (const int handle : open_sockets_) {
            ::shutdown(handle, SHUT_RDWR);
        }
    }
    // The mutex must be free here, since serve() locks it to take its handle off the list and a
    // join under it would deadlock. Reading the vector needs no lock: only the joined accepting
    // thread appended to it.
    for (auto& thread : connection_threads_) {
        thread.join();
    }
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return loopback_url(port_, path);
}

// Replaces any earlier answer for the path. The answer is not used up: it serves each matching
// request until it is replaced.
void LoopbackHttpServer::answer(const std::string& path, LoopbackAnswer answer) {
    const std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

// Returns a copy made under the lock, so a test can go through it while connection threads add
// more requests.
std::vector<ReceivedRequest> LoopbackHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackHttpServer::connections_accepted() const {
    const std::lock_guard lock(mutex_);
    return connections_accepted_;
}

void LoopbackHttpServer::accept_connections() {
    for (;;) {
        tcp::socket socket(listener_->io);
        boost::system::error_code error;
        listener_->acceptor.accept(socket, error);
        // Held from the check to the end of the pass, so the count, the handle and the thread
        // change together. The destructor's own wake-up connection arrives with stopping_ set and
        // is therefore not counted.
        const std::lock_guard lock(mutex_);
        if (error || stopping_) {
            return;
        }
        ++connections_accepted_;
        // Registered before its thread starts, so that stopping always finds it.
        const int handle = socket.release();
        // release() has taken the handle from a socket tied to the listener's io_context; serve()
        // wraps it in a socket on a context of its own.
        open_sockets_.insert(handle);
        connection_threads_.emplace_back([this, handle] { serve(handle); });
    }
}

void LoopbackHttpServer::serve(int socket_handle) {
    asio::io_context io;
    tcp::socket socket(io, tcp::v4(), socket_handle);
    // Kept across requests: a read may take in bytes beyond the current request, and the next read
    // must start with them.
    boost::beast::flat_buffer buffer;
    for (;;) {
        // A parser holds one message, so each request gets a new one, with the limit set before
        // reading.
        http::request_parser<http::string_body> parser;
        parser.body_limit(request_body_limit);
        boost::system::error_code error;
        http::read(socket, buffer, parser, error);
        // Ends the connection when the client closes it, when the destructor shuts it down, or
        // when a request is malformed or its body exceeds the limit.
        if (error) {
            break;
        }
        const http::request<http::string_body> request = parser.release();
        ReceivedRequest received;
        received.method = std::string(request.method_string());
        received.target = std::string(request.target());
        for (const auto& field : request) {
            received.headers.emplace_back(std::string(field.name_string()),
                                          std::string(field.value()));
        }
        received.body = request.body();
        {
            // Recorded before the delay and the answer, so a test can see a request that is still
            // held back, and a client that has its answer finds its request in requests().
            const std::lock_guard lock(mutex_);
            requests_.push_back(received);
        }

        const LoopbackAnswer answer = answer_for(received.target);
        if (!wait_unless_stopping(answer.delay)) {
            break;
        }
        http::response<http::string_body> response;
        response.version(request.version());
        response.result(answer.status);
        response.set(http::field::content_type, "application/json");
        response.body() = answer.body;
        response.keep_alive(request.keep_alive());
        // Sets Content-Length from the body, so it must come after the body is filled in; without
        // the length a client on a kept-alive connection could not tell where the answer ends.
        response.prepare_payload();
        http::write(socket, response, error);
        if (error || !response.keep_alive()) {
            break;
        }
    }
    // Off the list before the handle is closed and the number can be given to another socket.
    {
        const std::lock_guard lock(mutex_);
        open_sockets_.erase(socket_handle);
    }
    boost::system::error_code ignored;
    socket.close(ignored);
}

LoopbackAnswer LoopbackHttpServer::answer_for(const std::string& target) const {
    // "/items?page=2" looks up "/items". Without a '?', find() gives npos and substr() keeps the
    // whole target.
    const std::string path = target.substr(0, target.find('?'));
    const std::lock_guard lock(mutex_);
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        return LoopbackAnswer{404, "", std::chrono::milliseconds{0}};
    }
    return found->second;
}

bool LoopbackHttpServer::wait_unless_stopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // Gives up the mutex while waiting, so other connections carry on meanwhile. The predicate
    // guards against spurious wake-ups, and a delay of 0 returns at once.
    stopping_changed_.wait_for(lock, delay, [this] { return stopping_; });
    return !stopping_;
}

RefusingLoopbackPort::RefusingLoopbackPort() {
    asio::io_context io;
    tcp::socket socket(io, tcp::v4());
    socket.bind(any_loopback_port);
    port_ = socket.local_endpoint().port();
    // Keeps the descriptor open after the local socket and io_context are gone, which is what
    // holds the port until the destructor closes it.
    socket_handle_ = socket.release();
}

RefusingLoopbackPort::~RefusingLoopbackPort() {
    ::close(socket_handle_);
}

std::string RefusingLoopbackPort::url(const std::string& path) const {
    return loopback_url(port_, path);
}

} // namespace testing_support
