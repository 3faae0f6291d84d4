// Parsing HOST:PORT.
#include "server/service/listen_address.h"

#include <boost/asio/ip/address.hpp>

#include <charconv>

namespace backend_service {

// Splits the text at its last colon, checks the port and then the host, and returns both; the
// first check that fails fills `error` and ends the parse, while success leaves `error` untouched.
std::optional<ListenAddress> parse_listen_address(std::string_view text, std::string& error) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        error = "expected HOST:PORT, e.g. 127.0.0.1:8480, got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    std::string_view host = text.substr(0, colon);
    const std::string_view port_text = text.substr(colon + 1);
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed) {
        host = host.substr(1, host.size() - 2);
    }

    unsigned port = 0;
    const auto [end, failure] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // from_chars stops at the first character that is not a digit: 80x yields 80 with `end` before
    // the x, so only a full match passes.
    if (failure != std::errc{} || end != port_text.data() + port_text.size() || port > 65535) {
        error = "the port must be a number from 0 to 65535, got \"" + std::string(port_text) + "\"";
        return std::nullopt;
    }

    boost::system::error_code invalid;
    const auto address = boost::asio::ip::make_address(std::string(host), invalid);
    // make_address reads numeric addresses only, hence the exception for localhost. ::1:80 splits
    // into ::1 and 80, then fails for want of brackets.
    if (host != "localhost" && (invalid || address.is_v6() != bracketed)) {
        error = "the host must be an IPv4 address, localhost or [IPv6 address], got \"" +
                std::string(text.substr(0, colon)) + "\"";
        return std::nullopt;
    }
    return ListenAddress{std::string(host), static_cast<std::uint16_t>(port)};
}

} // namespace backend_service
