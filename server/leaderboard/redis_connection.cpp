// hiredis behind plain C++: replies are copied out and freed at once, failures become
// RedisFailure with the address (never the password) and hiredis's reason.
#include "server/leaderboard/redis_connection.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>

namespace backend_service::leaderboard {

namespace {

// Carries commands to Redis and brings replies back as plain values. A RedisConnection queues
// commands with `append` and reads one reply for each with `next_reply`; `command` and `pipeline`
// are built on these two. Failures of hiredis stay recorded in the context, which is what `broken`
// reads. The RedisPool keeps idle connections under a mutex, and a Lease takes one out and returns
// it on destruction unless it broke.
timeval timeval_of(std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return tv;
}

RedisReply copied_reply(const redisReply& reply) {
    RedisReply copy;
    switch (reply.type) {
    case REDIS_REPLY_INTEGER:
        copy.kind = RedisReply::Kind::Integer;
        copy.integer = reply.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
        copy.kind = reply.type == REDIS_REPLY_STRING   ? RedisReply::Kind::Text
                    : reply.type == REDIS_REPLY_STATUS ? RedisReply::Kind::Status
                                                       : RedisReply::Kind::Error;
        // Copied by length, so a zero byte inside the text does not end it.
        copy.text.assign(reply.str, reply.len);
        break;
    case REDIS_REPLY_ARRAY:
        copy.kind = RedisReply::Kind::Array;
        copy.items.reserve(reply.elements);
        for (std::size_t i = 0; i < reply.elements; ++i) {
            // Arrays may nest, so each element is copied by the same function.
            copy.items.push_back(copied_reply(*reply.element[i]));
        }
        break;
    default:
        copy.kind = RedisReply::Kind::Nil;
    }
    return copy;
}

} // namespace

RedisConnection::RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout)
    : shown_(address.shown()) {
    context_ = redisConnectWithTimeout(address.host.c_str(), address.port, timeval_of(timeout));
    if (context_ == nullptr) {
        throw RedisFailure("Redis at " + shown_ + ": cannot allocate a connection");
    }
    if (context_->err != 0) {
        // The reason lives inside the context, so it is copied before the context is freed.
        const std::string reason = context_->errstr;
        redisFree(context_);
        context_ = nullptr;
        throw RedisFailure("cannot reach Redis at " + shown_ + ": " + reason);
    }
    // The timeout given at connecting covers only the connect; this one bounds the later reads and
    // writes.
    redisSetTimeout(context_, timeval_of(timeout));
    try {
        if (!address.password.empty()) {
            if (address.user.empty()) {
                command({"AUTH", address.password});
            } else {
                command({"AUTH", address.user, address.password});
            }
        }
        // A new connection starts on database 0, so SELECT is needed only for another one.
        if (address.database != 0) {
            command({"SELECT", std::to_string(address.database)});
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the context must be freed here.
        redisFree(context_);
        context_ = nullptr;
        throw;
    }
}

RedisConnection::~RedisConnection() {
    if (context_ != nullptr) {
        redisFree(context_);
    }
}

bool RedisConnection::broken() const {
    return context_ == nullptr || context_->err != 0;
}

void RedisConnection::fail(const std::string& what) {
    throw RedisFailure("Redis at " + shown_ + ": " + what);
}

void RedisConnection::append(const RedisCommand& command) {
    std::vector<const char*> arguments;
    std::vector<std::size_t> lengths;
    arguments.reserve(command.size());
    lengths.reserve(command.size());
    for (const std::string& argument : command) {
        arguments.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    // hiredis formats the arguments into its output buffer here, so the pointers need to live only
    // until the call returns. Nothing has to reach the socket yet.
    if (redisAppendCommandArgv(context_, static_cast<int>(command.size()), arguments.data(),
                               lengths.data()) != REDIS_OK) {
        fail(context_->errstr);
    }
}

RedisReply RedisConnection::next_reply() {
    void* raw = nullptr;
    // The first read flushes the output buffer, which is how all commands of a pipeline leave
    // together.
    if (redisGetReply(context_, &raw) != REDIS_OK || raw == nullptr) {
        fail(context_->err != 0 ? context_->errstr : "no reply");
    }
    RedisReply reply = copied_reply(*static_cast<redisReply*>(raw));
    freeReplyObject(raw);
    return reply;
}

RedisReply RedisConnection::command(const RedisCommand& command) {
    if (broken()) {
        fail("the connection has failed before");
    }
    append(command);
    RedisReply reply = next_reply();
    // An error reply leaves the connection usable: `broken` stays false, so the lease gives it
    // back and `with_connection` does not repeat the command.
    if (reply.kind == RedisReply::Kind::Error) {
        // The command's name alone: its arguments may be a player's data or a password.
        fail(command.front() + " answered " + reply.text);
    }
    return reply;
}

std::vector<RedisReply> RedisConnection::pipeline(const std::vector<RedisCommand>& commands) {
    if (broken()) {
        fail("the connection has failed before");
    }
    for (const RedisCommand& command : commands) {
        append(command);
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    // One reply must be read per command; one left behind would be taken as the answer to the next
    // command.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        replies.push_back(next_reply());
    }
    return replies;
}

RedisPool::RedisPool(RedisAddress address, std::chrono::milliseconds timeout)
    : address_(std::move(address)), timeout_(timeout) {
    idle_.push_back(std::make_unique<RedisConnection>(address_, timeout_));
}

RedisPool::Lease RedisPool::lease() {
    bool reused = false;
    return lease(&reused);
}

RedisPool::Lease RedisPool::lease(bool* reused) {
    {
        const std::lock_guard hold(mutex_);
        *reused = !idle_.empty();
        if (!idle_.empty()) {
            std::unique_ptr<RedisConnection> connection = std::move(idle_.back());
            idle_.pop_back();
            // The lease is built in the caller's place, so its destructor, which locks the same
            // mutex, does not run under this lock.
            return Lease(*this, std::move(connection));
        }
    }
    // Connected outside the lock, so that a slow connect holds up no other caller.
    return Lease(*this, std::make_unique<RedisConnection>(address_, timeout_));
}

RedisPool::Lease::~Lease() {
    // A broken connection is not returned; the unique_ptr then closes it.
    if (connection_ && !connection_->broken()) {
        const std::lock_guard hold(pool_.mutex_);
        pool_.idle_.push_back(std::move(connection_));
    }
}

} // namespace backend_service::leaderboard
