// The checks the authored profile settings must pass. The policy is opened with the device's
// handler for addresses, so only a secure web address is let through: a file path or another
// program's scheme in the content never reaches the handler.
#include "game/social/profile_settings.h"

#include "engine/content/field_reader.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool IsSecureWebAddress(const std::string& text) {
    constexpr std::string_view scheme = "https://";
    return text.size() > scheme.size() && text.starts_with(scheme) &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isspace(c) != 0 || std::iscntrl(c) != 0;
           });
}

bool IsPackageName(const std::string& text) {
    return !text.empty() && text.front() != '.' && text.back() != '.' &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '_' || c == '.';
           });
}

template <bool (*check)(const std::string&)> std::optional<std::string> Checked(std::string text) {
    return check(text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

} // namespace

std::optional<ProfileSettings> ProfileSettings::Load(const std::filesystem::path& path,
                                                     std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, error);
}

std::optional<ProfileSettings> ProfileSettings::Parse(const engine::JsonFile& file,
                                                      std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"privacyPolicy", "androidId"});
    ProfileSettings settings;
    settings.privacyPolicy =
        root.parsed("privacyPolicy", Checked<&IsSecureWebAddress>, "an https address");
    settings.androidId = root.parsed("androidId", Checked<&IsPackageName>, "a package name");
    if (!root.ok()) {
        return std::nullopt;
    }
    return settings;
}
