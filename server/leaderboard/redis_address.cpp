// Reading a redis:// address. A user or password may hold any byte but '@' and '/', written
// with %XX where they need it.
#include "server/leaderboard/redis_address.h"

#include <charconv>

namespace backend_service::leaderboard {

namespace {

// Turns an address text into a RedisAddress by cutting it up: the scheme, the credentials before
// the last '@', the database after the first '/', then host and port. The first bad piece ends the
// parse with a message in `error`. Parts left out keep the struct's defaults. `shown` goes the
// other way and leaves the credentials out.
constexpr std::string_view redis_scheme = "redis://";

// `text` whole as a number from `low` to `high`, written in `base`.
template <typename Number>
bool read_address_number(std::string_view text, Number low, Number high, Number& value,
                         int base = 10) {
    Number read{};
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), read, base);
    // "6379x" stops before the end of the text, and "70000" read as a 16-bit number sets
    // `problem`, as does an empty text.
    if (problem != std::errc() || end != text.data() + text.size() || read < low || read > high) {
        return false;
    }
    // Written only on success, so a failed read leaves the caller's default alone.
    value = read;
    return true;
}

// "%40" -> "@"; nothing for a broken escape.
std::optional<std::string> percent_decoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // In "a%4" the '%' is at 1 and 1 + 2 >= 3, so the escape is cut short.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        unsigned byte = 0;
        if (!read_address_number(text.substr(i + 1, 2), 0U, 255U, byte, 16)) {
            return std::nullopt;
        }
        decoded += static_cast<char>(byte);
        // Steps over both digits. Decoded bytes are not scanned again, so "%2540" becomes "%40",
        // not "@".
        i += 2;
    }
    return decoded;
}

} // namespace

std::string RedisAddress::shown() const {
    // A host with a colon needs brackets, or its end could not be told from the port.
    const bool ipv6 = host.find(':') != std::string::npos;
    return std::string(redis_scheme) + (ipv6 ? "[" + host + "]" : host) + ":" +
           std::to_string(port) + "/" + std::to_string(database);
}

std::optional<RedisAddress> parse_redis_address(std::string_view text, std::string& error) {
    if (!text.starts_with(redis_scheme)) {
        error = "the address must start with redis://";
        return std::nullopt;
    }
    std::string_view rest = text.substr(redis_scheme.size());
    RedisAddress address;
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        const std::string_view credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        // The first colon splits, so a password may hold further colons; ":pw@" leaves the user
        // empty.
        const auto colon = credentials.find(':');
        if (colon == std::string_view::npos) {
            error = "the part before '@' must be [user]:password";
            return std::nullopt;
        }
        // Decoded after the split, so an escaped "%3A" in a user is not taken for the separator.
        const auto user = percent_decoded(credentials.substr(0, colon));
        const auto password = percent_decoded(credentials.substr(colon + 1));
        if (!user || !password) {
            error = "the user or password holds a broken %XX escape";
            return std::nullopt;
        }
        address.user = *user;
        address.password = *password;
    }
    std::string_view authority = rest;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        authority = rest.substr(0, slash);
        const std::string_view database = rest.substr(slash + 1);
        // A bare trailing '/' is accepted and keeps database 0.
        if (!database.empty() && !read_address_number(database, 0, 1'000'000, address.database)) {
            error =
                "the database after '/' must be a number, not \"" + std::string(database) + "\"";
            return std::nullopt;
        }
    }
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "an IPv6 host needs its closing ']'";
            return std::nullopt;
        }
        // For "[::1]:6380" `close` is 4, so three characters from 1 give "::1".
        address.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) {
            error = "']' must be followed by :port";
            return std::nullopt;
        }
        port = after.empty() ? after : after.substr(1);
    } else {
        const auto colon = authority.find(':');
        // Without a colon the count is npos, and the whole authority becomes the host.
        address.host = std::string(authority.substr(0, colon));
        port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        error = "the address names no host";
        return std::nullopt;
    }
    // "host:" has an empty port and keeps the default.
    if (!port.empty() && !read_address_number<std::uint16_t>(port, 1, 65535, address.port)) {
        error = "the port must be a number from 1 to 65535, not \"" + std::string(port) + "\"";
        return std::nullopt;
    }
    return address;
}

} // namespace backend_service::leaderboard
