// The game's sound table as authored in assets/content/sounds.json: the clips (name and length;
// the desktop synthesises their samples) and the named sounds built on them. The loader rejects
// the whole file on the first fault, naming file, field and value, and insists on every sound
// name the game plays.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content/json_file.h"
#include "game/ui/sound.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where the authored table lives, under the assets folder.
inline constexpr std::string_view kSoundsFile = "content/sounds.json";

struct SoundTable {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips; // in file order
    std::vector<Sound> sounds;                                   // in file order

    // Reads and validates a table file; on failure returns nothing and sets `error`.
    static std::optional<SoundTable> Load(const std::filesystem::path& path, std::string& error);
    // The same validation on content already read.
    static std::optional<SoundTable> Parse(const engine::JsonFile& file, std::string& error);

    // The names the game's code plays: the table must hold each of them.
    static std::span<const std::string_view> RequiredNames();
};
