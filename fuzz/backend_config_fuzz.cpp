// The backend settings file: read over the defaults or refused with a message naming the file;
// its first line is also given as the --backend and --title-id values.
#include "engine/content/json_file.h"
#include "fuzz/fuzz_support.h"
#include "game/backend/backend_config.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    std::string error;
    std::optional<BackendConfig> config;
    if (const auto file = engine::JsonFile::parse(BackendConfig::kFileName, text, error)) {
        config = BackendConfig::parse(*file, error);
    }
    if (!config) {
        fuzz::check(error.starts_with(std::string(BackendConfig::kFileName) + ": "),
                    "a refusal does not name the file", error);
        config.emplace();
    } else if (config->mode == BackendConfig::Mode::Remote) {
        fuzz::check(config->url.starts_with("http://") || config->url.starts_with("https://"),
                    "a remote backend without an http(s) address", config->url);
    }
    const std::string line(text.substr(0, text.find('\n')));
    for (const bool backend : {true, false}) {
        BackendConfig changed = *config;
        std::string refusal;
        const bool set =
            backend ? changed.set_backend(line, refusal) : changed.set_title_id(line, refusal);
        fuzz::check(set || !refusal.empty(), "a refused value gives no reason");
    }
    return 0;
}
