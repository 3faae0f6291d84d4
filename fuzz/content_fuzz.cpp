// The authored content files whose readers stand on the engine alone: the first byte picks the
// reader, the rest is the file. Each file is read or refused with a message naming the file.
#include "engine/animation/animation_content.h"
#include "fuzz/fuzz_support.h"
#include "game/core/magnitudes.h"
#include "game/social/profile_settings.h"
#include "game/store/ad_settings.h"
#include "game/ui/sound_table.h"

#include <array>
#include <string>

namespace {

struct ContentReader {
    std::string_view file;
    // Whether the file was read; false with `error` set otherwise.
    bool (*read)(const std::filesystem::path& path, std::string& error);
};

template <auto load> bool read_with(const std::filesystem::path& path, std::string& error) {
    return load(path, error).has_value();
}

constexpr std::array readers = {
    ContentReader{"animations.json", read_with<&engine::load_animator_controllers>},
    ContentReader{"magnitudes.json", read_with<&Magnitudes::load_suffixes>},
    ContentReader{"sounds.json", read_with<&SoundTable::Load>},
    ContentReader{"ads.json", read_with<&AdSettings::Load>},
    ContentReader{"profile.json", read_with<&ProfileSettings::Load>},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const ContentReader& reader = readers[data[0] % readers.size()];
    const fuzz::ScratchFile file(reader.file, fuzz::as_text(data + 1, size - 1));
    std::string error;
    if (!reader.read(file.path(), error)) {
        fuzz::check(error.find(reader.file) != std::string::npos,
                    "a refusal does not name the file", error);
    }
    return 0;
}
