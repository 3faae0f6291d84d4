// Names of the sound groups.
#include "game/ui/sound.h"

#include <array>
#include <utility>

namespace {

// The single table behind both lookups, so a name and its group convert both ways alike.
constexpr std::array<std::pair<Sound::SoundGroup, std::string_view>, 3> kGroups{{
    {Sound::SoundGroup::Others, "Others"},
    {Sound::SoundGroup::Music, "Music"},
    {Sound::SoundGroup::Effects, "Effects"},
}};

} // namespace

std::string_view GroupName(Sound::SoundGroup group) {
    for (const auto& [value, name] : kGroups) {
        if (value == group) {
            return name;
        }
    }
    // Reached only by a value outside the table, such as one cast from an integer.
    return "Others";
}

// Case matters: "Music" matches, "music" gives none.
std::optional<Sound::SoundGroup> ParseSoundGroup(std::string_view name) {
    for (const auto& [value, group_name] : kGroups) {
        if (group_name == name) {
            return value;
        }
    }
    return std::nullopt;
}
