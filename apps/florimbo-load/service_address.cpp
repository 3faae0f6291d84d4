// Reading http://host:port/base and https://[::1]:port.
#include "apps/florimbo-load/service_address.h"

#include <charconv>

namespace load {

// A colon in the host marks an IPv6 address, whose brackets the parser took off. They are put back
// here so that the port's colon stays distinct: "::1" with port 8480 gives "[::1]:8480".
std::string ServiceAddress::host_header() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<ServiceAddress> parse_service_address(const std::string& url, std::string& error) {
    ServiceAddress address;
    std::string rest;
    if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("https://", 0) == 0) {
        address.tls = true;
        rest = url.substr(8);
    } else {
        error = "\"" + url + "\" is not an http:// or https:// URL";
        return std::nullopt;
    }
    const auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) {
        address.base_path = rest.substr(slash);
        // A bare "/" shrinks to the empty string, and "/api//" to "/api".
        while (!address.base_path.empty() && address.base_path.back() == '/') {
            address.base_path.pop_back();
        }
        if (address.base_path.find_first_of("?# ") != std::string::npos) {
            error = "\"" + url + "\": the path may hold no query, fragment or blank";
            return std::nullopt;
        }
    }
    std::string port_text;
    if (authority.rfind('[', 0) == 0) {
        const auto close = authority.find(']');
        if (close == std::string::npos) {
            error = "\"" + url + "\": an IPv6 address needs its closing ']'";
            return std::nullopt;
        }
        address.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':') {
            error = "\"" + url + "\": expected ':' and a port after the address";
            return std::nullopt;
        }
        port_text = after.empty() ? "" : after.substr(1);
    } else {
        const auto colon = authority.find(':');
        address.host = authority.substr(0, colon);
        port_text = colon == std::string::npos ? "" : authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        error = "\"" + url + "\" names no host";
        return std::nullopt;
    }
    if (port_text.empty()) {
        address.port = address.tls ? 443 : 80;
    } else {
        // Parsed wider than 16 bits so that 65536 is refused instead of wrapping to 0. The check
        // of the end pointer refuses trailing characters: "80x" stops at the 'x'.
        unsigned port = 0;
        const char* end = port_text.data() + port_text.size();
        const auto parsed = std::from_chars(port_text.data(), end, port);
        if (parsed.ec != std::errc{} || parsed.ptr != end || port == 0 || port > 65535) {
            error = "\"" + url + "\": the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        address.port = static_cast<std::uint16_t>(port);
    }
    address.text = url;
    // The host is not empty by now, so the trimming stops before it could reach the slashes of the
    // scheme.
    while (!address.text.empty() && address.text.back() == '/') {
        address.text.pop_back();
    }
    return address;
}

} // namespace load
