// The io_contexts a listener serves its connections on, and which one takes the next connection.
// Shared: one io_context that any number of threads may run, each connection on a strand of its
// own. Pinned: one io_context per thread, each connection kept on the one with the fewest open
// connections, so that its completions never pass through another thread and need no strand.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace backend_service {

class ServingContexts {
public:
    // One io_context, run by any number of threads.
    explicit ServingContexts(boost::asio::io_context& shared);
    // Several, each run by exactly one thread of its own; at least one.
    explicit ServingContexts(const std::vector<boost::asio::io_context*>& pinned);
    ServingContexts(const ServingContexts&) = delete;
    ServingContexts& operator=(const ServingContexts&) = delete;
    ~ServingContexts();

    struct Context;

    // A connection's place on one io_context: counted against it until the place is destroyed,
    // which may be after the ServingContexts are gone.
    class Place {
    public:
        Place(Place&& other) noexcept;
        Place& operator=(Place&&) = delete;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place();

        // Where the connection's socket, timer and session run.
        const boost::asio::any_io_executor& executor() const { return executor_; }

    private:
        friend class ServingContexts;
        Place(boost::asio::any_io_executor executor, std::shared_ptr<Context> context);

        boost::asio::any_io_executor executor_;
        std::shared_ptr<Context> context_;
    };

    // Where the acceptor runs: the first io_context (a strand of it when shared).
    boost::asio::any_io_executor acceptor_executor();
    // A place for the next connection: a new strand when shared; when pinned, the io_context
    // with the fewest open places, turn about among equals. Called by one thread at a time.
    Place take();
    // The places open on each io_context.
    std::vector<std::size_t> open_places() const;
    // Keeps every io_context's run() going while it has no connection, until released; safe
    // from any thread, once.
    void release_work();

private:
    ServingContexts(const std::vector<boost::asio::io_context*>& contexts, bool pinned);

    const bool pinned_;
    std::vector<std::shared_ptr<Context>> contexts_;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::size_t next_ = 0;
};

} // namespace backend_service
