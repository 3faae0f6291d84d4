// Reading the sound table's clips.
#include "platform/sdl/sound_clips.h"

#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"

namespace sdl {
namespace {

// The synthesiser's longest clip.
constexpr engine::NumberRange kLength{0.0, 600.0, true, "a length from 0 to 600 seconds"};

} // namespace

// The result is all or nothing: a failure in a later entry discards the clips already read. Clips
// keep the order of the file, and names are not compared, so duplicates stay in the list.
std::optional<std::vector<engine::AudioClip>> read_sound_clips(const std::filesystem::path& file,
                                                               std::string& error) {
    const auto content = engine::JsonFile::read(file, error);
    if (!content) {
        return std::nullopt;
    }
    engine::FieldReader root(*content, error);
    const nlohmann::json* clips = root.array("clips", "clips");
    if (clips == nullptr) {
        return std::nullopt;
    }
    std::vector<engine::AudioClip> read;
    for (std::size_t i = 0; i < clips->size(); ++i) {
        engine::FieldReader clip = root.object((*clips)[i], engine::json_entry("clips", i));
        std::string name = clip.text("name");
        const double seconds = clip.number("seconds", kLength);
        // Both fields are read before this single check, so `name` and `seconds` must not be used
        // above it. It runs for each entry, which stops the reading at the first bad one.
        if (!root.ok()) {
            return std::nullopt;
        }
        read.push_back({std::move(name), seconds});
    }
    return read;
}

} // namespace sdl
