// Connections to one Redis over hiredis: a connection sends a command (or several at once) as
// separate binary-safe arguments, so nothing from a request is ever parsed as part of a
// command; a pool hands each calling thread a connection of its own for as long as it needs it.
#pragma once

#include "server/leaderboard/redis_address.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;

namespace backend_service::leaderboard {

// A reply, copied out of hiredis's.
struct RedisReply {
    enum class Kind { Nil, Integer, Text, Status, Array, Error };
    Kind kind = Kind::Nil;
    long long integer = 0;
    std::string text; // a bulk string, a status or an error's message
    std::vector<RedisReply> items;
};

// Redis answered an error, or the connection failed; the message names the address.
class RedisFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using RedisCommand = std::vector<std::string>;

class RedisConnection {
public:
    // Connects, authenticates and selects the database; throws RedisFailure naming the address.
    RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // One command's reply; an error reply throws RedisFailure.
    RedisReply command(const RedisCommand& command);
    // The commands sent together, their replies in order; error replies are returned, not thrown.
    std::vector<RedisReply> pipeline(const std::vector<RedisCommand>& commands);

    // After a failure of the connection itself (not an error reply): it is not to be used again.
    bool broken() const;

private:
    void append(const RedisCommand& command);
    RedisReply next_reply();
    [[noreturn]] void fail(const std::string& what);

    std::string shown_;
    redisContext* context_ = nullptr;
};

class RedisPool {
public:
    // Connects once at once, so that an unreachable address is reported at start.
    RedisPool(RedisAddress address, std::chrono::milliseconds timeout);

    // A connection of the caller's alone while the lease lives; it goes back to the pool
    // afterwards unless it broke. A new one is made when none is idle.
    class Lease {
    public:
        Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        RedisConnection* operator->() const { return connection_.get(); }
        RedisConnection& operator*() const { return *connection_; }

    private:
        RedisPool& pool_;
        std::unique_ptr<RedisConnection> connection_;
    };

    Lease lease();
    // Runs `use` on a leased connection. An idle connection may have gone stale (Redis
    // restarted, or closed it): when it breaks, `use` runs once more on a new one. Every use
    // here is safe to repeat.
    template <typename Use> auto with_connection(Use&& use) {
        bool reused = false;
        {
            Lease leased = lease(&reused);
            try {
                return use(*leased);
            } catch (const RedisFailure&) {
                if (!reused || !leased->broken()) {
                    throw;
                }
            }
        }
        Lease fresh(*this, std::make_unique<RedisConnection>(address_, timeout_));
        return use(*fresh);
    }
    const RedisAddress& address() const { return address_; }

private:
    Lease lease(bool* reused);

    RedisAddress address_;
    std::chrono::milliseconds timeout_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

} // namespace backend_service::leaderboard
