// A service URL as the load generator is given it: http or https, a host, a port and an
// optional base path that the routes are appended to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace load {

struct ServiceAddress {
    std::string text; // as given, without a trailing '/'
    bool tls = false;
    std::string host; // without the brackets of an IPv6 address
    std::uint16_t port = 0;
    std::string base_path; // "" or "/api", never ending in '/'

    std::string host_header() const; // "127.0.0.1:8480"
};

// The address, or nothing with `error` saying what is wrong with it.
std::optional<ServiceAddress> parse_service_address(const std::string& url, std::string& error);

} // namespace load
