// Where a Redis listens, read from "redis://[[user]:password@]host[:port][/db]". The password is
// kept apart so that `shown()`, the form every message uses, never carries it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend_service::leaderboard {

struct RedisAddress {
    std::string host;
    std::uint16_t port = 6379;
    int database = 0;
    std::string user;     // empty: the default user
    std::string password; // empty: no AUTH

    // "redis://host:port/db", without user or password.
    std::string shown() const;
};

// The address, or nothing with `error` saying what is wrong (never repeating a password).
std::optional<RedisAddress> parse_redis_address(std::string_view text, std::string& error);

} // namespace backend_service::leaderboard
