// The clips of the game's sound table (assets/content/sounds.json, "clips": name and seconds),
// read for the synthesiser. The game validates the whole table when it loads it; this reads only
// what the desktop needs to make the sounds, and says what is wrong with the file when it cannot.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

std::optional<std::vector<engine::AudioClip>> read_sound_clips(const std::filesystem::path& file,
                                                               std::string& error);

} // namespace sdl
