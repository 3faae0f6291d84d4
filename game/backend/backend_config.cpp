// The backend settings.
#include "game/backend/backend_config.h"

#include "engine/content/json_file.h"

namespace {

bool is_title_id(const std::string& value) {
    return !value.empty() && value.size() <= 64 &&
           value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                   "-_") == std::string::npos;
}

} // namespace

bool BackendConfig::set_backend(const std::string& value, std::string& error) {
    if (value == "embedded") {
        mode = Mode::Embedded;
    } else if (value == "none") {
        mode = Mode::None;
    } else if (value.starts_with("http://") || value.starts_with("https://")) {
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
    BackendConfig config;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return config;
    }
    const auto json = engine::JsonFile::read(file, error);
    if (!json) {
        return std::nullopt;
    }
    const nlohmann::json& root = json->root();
    if (!root.is_object()) {
        error = json->expected("(top level)", "an object", root);
        return std::nullopt;
    }
    for (const auto& [field, value] : root.items()) {
        if (!value.is_string()) {
            error = json->expected(field, "a string", value);
            return std::nullopt;
        }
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
            error = json->error(field, "unknown field (known: backend, titleId, caFile, "
                                       "sharedAccountId)");
            return std::nullopt;
        }
        if (!ok) {
            error = json->error(field, why);
            return std::nullopt;
        }
    }
    return config;
}
