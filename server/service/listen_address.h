// The `--listen HOST:PORT` value: an IPv4 address, "localhost" or a bracketed IPv6 address,
// then a port from 0 (pick a free one) to 65535.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend_service {

struct ListenAddress {
    std::string host; // without brackets: "127.0.0.1", "::1"
    std::uint16_t port = 0;
};

// Nothing, with `error` saying what is wrong, when `text` is not HOST:PORT.
std::optional<ListenAddress> parse_listen_address(std::string_view text, std::string& error);

} // namespace backend_service
