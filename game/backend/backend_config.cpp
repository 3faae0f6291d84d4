// The backend settings.
#include "game/backend/backend_config.h"

#include "engine/content/json_file.h"

#include <algorithm>
#include <string_view>

namespace {

// Lays settings texts over the defaults of `BackendConfig`. `load` reads the file and hands it to
// `parse`, which walks the top-level members and sends the backend and title through the setters.
// A setter judges its whole value before it writes a member, and `parse` fills a local config, so
// a refused value leaves nothing half changed. The reason grows on its way up: `url_fault` gives a
// phrase, `set_backend` puts the URL and the expected form around it, and `parse` adds the field.
bool is_title_id(const std::string& value) {
    return !value.empty() && value.size() <= 64 &&
           value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                   "-_") == std::string::npos;
}

bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// Why an http(s) URL names no service a request could reach; empty when it names one. `rest` is
// what follows the scheme's "://": HOST[:PORT], then an optional path.
std::string url_fault(std::string_view rest) {
    // Only the part before the first '/', '?' or '#' is judged; the path passes unchecked.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The port's colon is the first one past an IPv6 address's brackets ([::1]:8480).
    const bool ipv6 = authority.starts_with('[');
    const std::size_t bracket = ipv6 ? authority.find(']') : 0;
    // An opening bracket that is never closed leaves no colon to find, so the whole authority
    // becomes the host and fails the closing-bracket test below.
    const std::size_t colon =
        bracket == std::string_view::npos ? bracket : authority.find(':', bracket);
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) {
        return "no host";
    }
    // For "[::1]:8480" the host is "[::1]", and the text between the brackets, "::1", must be hex
    // digits, colons or dots. Text between the bracket and the port, as in "[::1]x:80", fails
    // because the host no longer ends in ']'.
    const bool host_ok =
        ipv6 ? host.size() > 2 && host.back() == ']' &&
                   host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") ==
                       std::string_view::npos
             : std::all_of(host.begin(), host.end(), is_host_char);
    if (!host_ok) {
        return "a bad host \"" + std::string(host) + "\"";
    }
    if (colon == std::string_view::npos) {
        return {};
    }
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty()) {
        return "no port after \":\"";
    }
    // The length and digit tests must come first: they keep `std::stoi` from throwing. "99999"
    // passes them and fails the range, while "00080" is read as 80.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
        return "a bad port \"" + std::string(port) + "\" (expected 1 to 65535)";
    }
    return {};
}

} // namespace

bool BackendConfig::set_backend(const std::string& value, std::string& error) {
    if (value == "embedded") {
        mode = Mode::Embedded;
    } else if (value == "none") {
        mode = Mode::None;
    } else if (value.starts_with("http://") || value.starts_with("https://")) {
        const std::string_view rest = std::string_view(value).substr(value.find("://") + 3);
        if (const std::string fault = url_fault(rest); !fault.empty()) {
            error = "\"" + value + "\" has " + fault + " (expected " +
                    value.substr(0, value.find("://") + 3) + "HOST[:PORT][/PATH])";
            return false;
        }
        mode = Mode::Remote;
        url = value;
    } else {
        error =
            "expected \"embedded\", \"none\" or an http:// or https:// URL, got \"" + value + "\"";
        return false;
    }
    return true;
}

bool BackendConfig::set_title_id(const std::string& value, std::string& error) {
    if (!is_title_id(value)) {
        error = "expected letters, digits, '-' or '_' (at most 64), got \"" + value + "\"";
        return false;
    }
    title_id = value;
    return true;
}

std::optional<BackendConfig> BackendConfig::load(const std::filesystem::path& file,
                                                 std::string& error) {
    std::error_code missing;
    // The overload with an error code reports through `missing` instead of throwing.
    if (!std::filesystem::exists(file, missing)) {
        return BackendConfig{};
    }
    const auto json = engine::JsonFile::read(file, error);
    if (!json) {
        return std::nullopt;
    }
    return parse(*json, error);
}

std::optional<BackendConfig> BackendConfig::parse(const engine::JsonFile& json,
                                                  std::string& error) {
    // Starts from the defaults, so a field the file omits keeps its default and an empty object is
    // valid.
    BackendConfig config;
    const nlohmann::json& root = json.root();
    if (!root.is_object()) {
        error = json.expected("(top level)", "an object", root);
        return std::nullopt;
    }
    for (const auto& [field, value] : root.items()) {
        if (!value.is_string()) {
            error = json.expected(field, "a string", value);
            return std::nullopt;
        }
        // Safe to read as text only after the type test above; `get` would throw on another type.
        const std::string text = value.get<std::string>();
        std::string why;
        bool ok = true;
        if (field == "backend") {
            ok = config.set_backend(text, why);
        } else if (field == "titleId") {
            ok = config.set_title_id(text, why);
        } else if (field == "caFile") {
            config.ca_file = text;
        } else if (field == "sharedAccountId") {
            config.shared_account_id = text;
        } else {
            // An unknown name is an error, so a misspelt field cannot silently leave a default in
            // force.
            error = json.error(field, "unknown field (known: backend, titleId, caFile, "
                                      "sharedAccountId)");
            return std::nullopt;
        }
        if (!ok) {
            error = json.error(field, why);
            return std::nullopt;
        }
    }
    return config;
}
