// Reading the sound table's clips.
#include "platform/sdl/sound_clips.h"

#include "engine/content/json_file.h"

namespace sdl {

std::optional<std::vector<engine::AudioClip>> read_sound_clips(const std::filesystem::path& file,
                                                               std::string& error) {
    auto content = engine::JsonFile::read(file, error);
    if (!content) {
        return std::nullopt;
    }
    const nlohmann::json& clips = content->root().is_object() && content->root().contains("clips")
                                      ? content->root()["clips"]
                                      : nlohmann::json();
    if (!clips.is_array()) {
        error = content->expected("clips", "an array of clips", clips);
        return std::nullopt;
    }
    std::vector<engine::AudioClip> read;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& clip = clips[i];
        const std::string field = engine::json_entry("clips", i);
        if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string() ||
            clip["name"].get<std::string>().empty()) {
            error = content->expected(field + ".name", "a clip name", clip);
            return std::nullopt;
        }
        if (!clip.contains("seconds") || !clip["seconds"].is_number() ||
            !(clip["seconds"].get<double>() > 0.0) || clip["seconds"].get<double>() > 600.0) {
            error = content->expected(field + ".seconds", "a length from 0 to 600 seconds",
                                      clip.value("seconds", nlohmann::json()));
            return std::nullopt;
        }
        read.push_back({clip["name"].get<std::string>(), clip["seconds"].get<double>()});
    }
    return read;
}

} // namespace sdl
