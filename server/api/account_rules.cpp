// The rules of an account's fields.
#include "server/api/account_rules.h"

#include "server/api/api_error.h"
#include "server/api/data_limits.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace backend_service {

namespace {

bool is_username_character(unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
}

bool looks_like_email(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) {
        return false;
    }
    const auto dot = email.find('.', at + 2);
    return dot != std::string::npos && dot + 1 < email.size() &&
           std::none_of(email.begin(), email.end(), [](unsigned char c) {
               return std::isspace(c) != 0 || std::iscntrl(c) != 0;
           });
}

// The code points of valid UTF-8 text; none when it is not valid or holds a control character.
std::optional<std::size_t> printable_characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next >> 6) != 0x2) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (control || overlong || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return std::nullopt;
        }
        at += length;
    }
    return count;
}

void check_length(RequestFields& f, std::string_view field, std::size_t length, std::size_t min,
                  std::size_t max) {
    if (length < min || length > max) {
        f.note(std::string(field), "The " + std::string(field) + " field must be " +
                                       std::to_string(min) + " to " + std::to_string(max) +
                                       " characters long.");
    }
}

} // namespace

void check_username(RequestFields& f, std::string_view field, const std::string& username) {
    check_length(f, field, username.size(), limits::username_min, limits::username_max);
    if (!std::all_of(username.begin(), username.end(), is_username_character)) {
        f.note(std::string(field),
               "The " + std::string(field) + " field may hold letters, digits, '_', '-' and '.'.");
    }
}

void check_password(RequestFields& f, std::string_view field, const std::string& password) {
    check_length(f, field, password.size(), limits::password_min, limits::password_max);
}

void check_email(RequestFields& f, std::string_view field, const std::string& email) {
    if (email.size() > limits::email_max || !looks_like_email(email)) {
        f.note(std::string(field),
               "The " + std::string(field) + " field is not a valid email address.");
    }
}

void check_display_name(RequestFields& f, std::string_view field, const std::string& name) {
    const auto characters = printable_characters(name);
    if (!characters) {
        f.note(std::string(field), "The " + std::string(field) +
                                       " field must be UTF-8 text without control characters.");
        return;
    }
    check_length(f, field, *characters, limits::display_name_min, limits::display_name_max);
}

void refuse_taken_username_or_email(store::BackendStore& store,
                                    const std::optional<std::string>& username,
                                    const std::optional<std::string>& email) {
    if (username && store.account_by_username(*username)) {
        throw ApiError(ApiErrorName::UsernameNotAvailable, "Username not available");
    }
    if (email && store.account_by_email(*email)) {
        throw ApiError(ApiErrorName::EmailAddressNotAvailable, "Email address not available");
    }
}

} // namespace backend_service
