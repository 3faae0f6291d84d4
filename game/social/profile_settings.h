// The profile's settings authored with the game (assets/content/profile.json): the address of
// the privacy policy the consent panel links to, and the game's store id, from which the store
// page that the rating opens is built.
#pragma once

#include "engine/content/json_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the authored settings live, under the assets folder.
inline constexpr std::string_view kProfileFile = "content/profile.json";

struct ProfileSettings {
    std::string privacyPolicy;
    std::string androidId;

    // Reads and validates a settings file; on failure returns nothing and sets `error`.
    static std::optional<ProfileSettings> Load(const std::filesystem::path& path,
                                               std::string& error);
    // The same validation on content already read: the policy is an https address and the store
    // id a package name (letters, digits, underscores and dots, not at either end).
    static std::optional<ProfileSettings> Parse(const engine::JsonFile& file, std::string& error);
};
