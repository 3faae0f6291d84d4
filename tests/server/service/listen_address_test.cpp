// Parsing the --listen value.
#include "server/service/listen_address.h"

#include <gtest/gtest.h>

namespace {

using backend_service::parse_listen_address;

TEST(ListenAddress, AcceptsAddressesLocalhostAndBracketedIpv6) {
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"127.0.0.1:8480", "127.0.0.1", 8480},
        {"0.0.0.0:0", "0.0.0.0", 0},
        {"localhost:65535", "localhost", 65535},
        {"[::1]:8480", "::1", 8480},
        {"[::]:1", "::", 1},
    };
    for (const auto& [text, host, port] : cases) {
        std::string error;
        const auto address = parse_listen_address(text, error);
        ASSERT_TRUE(address) << text << ": " << error;
        EXPECT_EQ(address->host, host);
        EXPECT_EQ(address->port, port);
    }
}

TEST(ListenAddress, RefusesWhatIsNotHostColonPort) {
    for (const char* text :
         {"", "127.0.0.1", "127.0.0.1:", ":8480", "127.0.0.1:65536", "127.0.0.1:-1",
          "127.0.0.1:80x", "backend.example:80", "::1:8480", "[127.0.0.1]:80", "300.1.1.1:80"}) {
        std::string error;
        EXPECT_FALSE(parse_listen_address(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
