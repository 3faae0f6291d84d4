// The authored content files, each through the game's own reader: the first byte picks the file,
// the rest is its text. Each file is read or refused with a message naming the file.
#include "engine/animation/animation_content.h"
#include "fuzz/fuzz_support.h"
#include "game/assembly/game_scene.h"
#include "game/board/catalogue.h"
#include "game/core/magnitudes.h"
#include "game/economy/reward_table.h"
#include "game/economy/upgrade_table.h"
#include "game/goals/goals_content.h"
#include "game/social/profile_settings.h"
#include "game/store/ad_settings.h"
#include "game/ui/panel_registry.h"
#include "game/ui/sound_table.h"

#include <array>
#include <string>

namespace {

struct ContentReader {
    std::string_view file;
    // Whether the file was read; false with `error` set otherwise.
    bool (*read)(const engine::JsonFile& file, std::string& error);
};

template <auto parse> bool read_with(const engine::JsonFile& file, std::string& error) {
    return parse(file, error).has_value();
}

// The registry must name every panel the game's code shows, as the assembly asks.
bool read_panels(const engine::JsonFile& file, std::string& error) {
    return PanelRegistry::Parse(file, GameScene::PanelsTheCodeNames(), error).has_value();
}

// The corpus's first bytes pick these by position: add new files at the end.
constexpr std::array readers = {
    ContentReader{"animations.json", read_with<&engine::parse_animator_controllers>},
    ContentReader{"magnitudes.json", read_with<&Magnitudes::parse_suffixes>},
    ContentReader{"sounds.json", read_with<&SoundTable::Parse>},
    ContentReader{"ads.json", read_with<&AdSettings::Parse>},
    ContentReader{"profile.json", read_with<&ProfileSettings::Parse>},
    ContentReader{"items.json", read_with<&ParseCatalogue>},
    ContentReader{"rewards.json", read_with<&ParseRewards>},
    ContentReader{"upgrades.json", read_with<&ParseUpgrades>},
    ContentReader{"panels.json", read_panels},
    ContentReader{"goals.json", read_with<&ParseGoals>},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const ContentReader& reader = readers[data[0] % readers.size()];
    const std::string name = "content/" + std::string(reader.file);
    std::string error;
    const std::optional<engine::JsonFile> file =
        engine::JsonFile::parse(name, fuzz::as_text(data + 1, size - 1), error);
    if (!file || !reader.read(*file, error)) {
        fuzz::check(error.starts_with(name + ": "), "a refusal does not name the file", error);
    }
    return 0;
}
