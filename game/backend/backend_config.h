// Which backend the game talks to, and as which title: the defaults, then the settings file
// "backend.json" in the data folder, then the command line (`--backend`, `--title-id`).
//
//   {"backend": "embedded" | "none" | "https://...", "titleId": "F10B0",
//    "caFile": "/path/to/cert.pem", "sharedAccountId": "GuestProbe Sandboxes"}
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class JsonFile;
}

struct BackendConfig {
    enum class Mode { Embedded, Remote, None };

    Mode mode = Mode::Embedded;
    std::string url; // for Remote
    std::string title_id = "F10B0";
    std::string ca_file; // a CA bundle for a self-signed service
    std::string shared_account_id = "GuestProbe Sandboxes";

    static constexpr const char* kFileName = "backend.json";

    // Reads `file` over the defaults; a missing file is no error. On a bad file returns none and
    // `error` names the file, the field and the value.
    static std::optional<BackendConfig> load(const std::filesystem::path& file, std::string& error);
    // The same on content already read.
    static std::optional<BackendConfig> parse(const engine::JsonFile& file, std::string& error);
    // "embedded", "none" or an http(s) URL; false with `error` otherwise.
    bool set_backend(const std::string& value, std::string& error);
    bool set_title_id(const std::string& value, std::string& error);
};
