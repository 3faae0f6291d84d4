// Reading --redis addresses: the forms an operator writes, and refusals that name the problem
// without repeating a password.
#include "server/leaderboard/redis_address.h"

#include <gtest/gtest.h>

namespace {

using backend_service::leaderboard::parse_redis_address;

TEST(RedisAddress, ReadsHostPortDatabaseAndCredentials) {
    struct Case {
        std::string text;
        std::string host;
        std::uint16_t port;
        int database;
        std::string user;
        std::string password;
    };
    const std::vector<Case> cases = {
        {"redis://127.0.0.1:6390", "127.0.0.1", 6390, 0, "", ""},
        {"redis://cache.internal", "cache.internal", 6379, 0, "", ""},
        {"redis://:s3cret@10.0.0.5:7000/2", "10.0.0.5", 7000, 2, "", "s3cret"},
        {"redis://florimbo:p%40ss%2Fword@host:1/", "host", 1, 0, "florimbo", "p@ss/word"},
        {"redis://[::1]:6379/15", "::1", 6379, 15, "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto address = parse_redis_address(c.text, error);
        ASSERT_TRUE(address) << c.text << ": " << error;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->database, c.database) << c.text;
        EXPECT_EQ(address->user, c.user) << c.text;
        EXPECT_EQ(address->password, c.password) << c.text;
        EXPECT_EQ(address->shown().find("s3cret"), std::string::npos);
    }
    std::string error;
    EXPECT_EQ(parse_redis_address("redis://:pw@[::1]:6380/1", error)->shown(),
              "redis://[::1]:6380/1");
}

TEST(RedisAddress, RefusesWhatItCannotRead) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"127.0.0.1:6379", "redis://"},
        {"rediss://host:6379", "redis://"},
        {"redis://", "no host"},
        {"redis://:secretpw@:6379", "no host"},
        {"redis://host:0", "port"},
        {"redis://host:65536", "port"},
        {"redis://host:http", "port"},
        {"redis://host/first", "database"},
        {"redis://secretpw@host", "password"},
        {"redis://:secretpw%4@host", "escape"},
        {"redis://:secretpw%-1@host", "escape"},
        {"redis://:secretpw%g0@host", "escape"},
        {"redis://[::1:6379", "']'"},
    };
    for (const auto& [text, named] : cases) {
        std::string error;
        EXPECT_FALSE(parse_redis_address(text, error)) << text;
        EXPECT_NE(error.find(named), std::string::npos) << text << ": " << error;
        EXPECT_EQ(error.find("secretpw"), std::string::npos) << error;
    }
}

} // namespace
