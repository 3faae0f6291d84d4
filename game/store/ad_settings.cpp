// The checks the authored ad settings must pass.
#include "game/store/ad_settings.h"

#include "engine/content/field_reader.h"

#include <algorithm>
#include <utility>

namespace {

// Accepts only the characters 0 to 9: a sign, a space or an empty text fails. The id stays text,
// so "0012" keeps its leading zeros.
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
    engine::FieldReader root(file, error);
    root.only({"publisherId", "videoAndroidId"});
    const auto digits = [](std::string text) {
        return IsDigits(text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
    };
    AdSettings settings;
    settings.publisherId = root.parsed("publisherId", digits, "a string of digits");
    settings.videoAndroidId = root.parsed("videoAndroidId", digits, "a string of digits");
    // Checked once after both fields are read, so settings with a refused field are never
    // returned.
    if (!root.ok()) {
        return std::nullopt;
    }
    return settings;
}
