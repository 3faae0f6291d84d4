// The checks the authored ad settings must pass.
#include "game/store/ad_settings.h"

#include <algorithm>
#include <array>

namespace {

bool IsDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<AdSettings> AdSettings::Load(const std::filesystem::path& path, std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, error);
}

std::optional<AdSettings> AdSettings::Parse(const engine::JsonFile& file, std::string& error) {
    const nlohmann::json& root = file.root();
    if (!root.is_object()) {
        error = file.error("expected an object, got " + engine::describe_json(root));
        return std::nullopt;
    }
    constexpr std::array<std::string_view, 2> kFields{"publisherId", "videoAndroidId"};
    for (const auto& [key, value] : root.items()) {
        if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) {
            error = file.error(key, "unknown field");
            return std::nullopt;
        }
    }
    AdSettings settings;
    for (std::string_view field : kFields) {
        const auto found = root.find(std::string(field));
        if (found == root.end()) {
            error = file.error(field, "missing field");
            return std::nullopt;
        }
        if (!found->is_string() || !IsDigits(found->get<std::string>())) {
            error = file.expected(field, "a string of digits", *found);
            return std::nullopt;
        }
        (field == "publisherId" ? settings.publisherId : settings.videoAndroidId) =
            found->get<std::string>();
    }
    return settings;
}
