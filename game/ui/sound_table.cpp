// The checks an authored sound table must pass.
// The names "LvlUp", "Colibri" and "Canjeo" are kept on purpose: sounds.json uses them.
#include "game/ui/sound_table.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

#include <array>
#include <limits>

namespace {

// Every name the game's code plays, in the order of the audio table.
constexpr std::array<std::string_view, 17> kRequiredNames{
    "Music", "OpenPanel", "ClosePanel", "Colibri",  "BuyItem", "Canjeo",
    "Gold",  "LvlUp",     "Merge",      "NewMerge", "OnHold",  "Spawn",
    "Swap",  "Bin",       "AppearBox",  "Rain",     "Reward",
};

// The flag is true in the two ranges whose text says "above 0" and false for gain, which admits 0.
// Change flag, bounds and text together.
constexpr engine::NumberRange kLength{0.0, std::numeric_limits<double>::max(), true,
                                      "a number of seconds above 0"};
constexpr engine::NumberRange kGain{0.0, 1.0, false, "a number from 0 to 1"};
constexpr engine::NumberRange kPitch{0.0, 3.0, true, "a number above 0, at most 3"};

// Each success appends exactly one clip, so a clip's index in the file is also its position in
// table.clips. ReadSound depends on that when it turns a name into a clip.
bool ReadClip(engine::FieldReader& entry, std::size_t index, engine::UniqueEntries& names,
              SoundTable& table) {
    entry.only({"name", "seconds"});
    entry.required("name");
    entry.required("seconds");
    const std::string name = entry.text("name");
    const double seconds = entry.number("seconds", kLength);
    // The order matters: a name is registered only once its entry has read without fault. A
    // refusal by add rejects the clip too.
    if (!entry.ok() || !names.add(entry, name, index)) {
        return false;
    }
    table.clips.push_back(
        std::make_shared<const engine::AudioClip>(engine::AudioClip{name, seconds}));
    return true;
}

// Fills `sound` in place and may leave it half filled when it returns false, so the caller must
// then drop it.
bool ReadSound(engine::FieldReader& entry, const engine::UniqueEntries& clipNames,
               const SoundTable& table, Sound& sound) {
    entry.only({"clipName", "group", "clips", "gain", "pitch", "loop", "canThisSoundOverlap"});
    sound.clipName = entry.text("clipName");
    sound.group = entry.parsed("group", ParseSoundGroup, "\"Others\", \"Music\" or \"Effects\"");
    const nlohmann::json* names = entry.array("clips", "clip names");
    if (names == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        const nlohmann::json& clip_name = (*names)[i];
        // The path includes the index, so a fault points at the one bad element and not at the
        // whole list.
        const std::string field = entry.field(engine::json_entry("clips", i));
        if (!clip_name.is_string()) {
            return entry.expected(field, "a clip name", clip_name);
        }
        // get_ref throws when the value is not a string, so the type check above has to come
        // first.
        const auto clip = clipNames.find(clip_name.get_ref<const std::string&>());
        if (!clip) {
            return entry.expected(field, "the name of a clip in \"clips\"", clip_name);
        }
        // Passes on the table's own pointer, so sounds that name the same clip refer to one
        // AudioClip.
        sound.clips.push_back(table.clips[*clip]);
    }
    // The fallback is the value `sound` already holds, which keeps the defaults in Sound alone.
    sound.gain = static_cast<float>(entry.optional_number("gain", kGain, sound.gain));
    sound.pitch = static_cast<float>(entry.optional_number("pitch", kPitch, sound.pitch));
    sound.loop = entry.optional_flag("loop", sound.loop);
    sound.canThisSoundOverlap =
        entry.optional_flag("canThisSoundOverlap", sound.canThisSoundOverlap);
    // The reads of clipName, group and the optional fields are not tested one by one; their faults
    // are caught here.
    return entry.ok();
}

} // namespace

std::span<const std::string_view> SoundTable::RequiredNames() {
    return kRequiredNames;
}

std::optional<SoundTable> SoundTable::Load(const std::filesystem::path& path, std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, error);
}

// Clips are read before sounds, whatever their order in the file, because a sound's clip names are
// looked up among the clips already read.
std::optional<SoundTable> SoundTable::Parse(const engine::JsonFile& file, std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"clips", "sounds"});
    root.required("clips");
    root.required("sounds");
    const nlohmann::json* clips = root.array("clips", "clips");
    const nlohmann::json* sounds = root.array("sounds", "sounds");
    if (clips == nullptr || sounds == nullptr) {
        return std::nullopt;
    }

    SoundTable table;
    engine::UniqueEntries clipNames("clips", "name");
    for (std::size_t i = 0; i < clips->size(); ++i) {
        engine::FieldReader entry = root.object((*clips)[i], engine::json_entry("clips", i));
        if (!ReadClip(entry, i, clipNames, table)) {
            return std::nullopt;
        }
    }
    // Kept apart from clipNames, so a sound may bear the same name as a clip.
    engine::UniqueEntries names("sounds", "clipName");
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        // A fresh Sound for each entry, so that an omitted field cannot inherit the previous
        // entry's value.
        Sound sound;
        engine::FieldReader entry = root.object((*sounds)[i], engine::json_entry("sounds", i));
        if (!ReadSound(entry, clipNames, table, sound) || !names.add(root, sound.clipName, i)) {
            return std::nullopt;
        }
        table.sounds.push_back(std::move(sound));
    }
    // Checked after the loop, since a required name may stand anywhere in the list.
    if (!names.require(root, RequiredNames(), "sound", "which the game plays")) {
        return std::nullopt;
    }
    return table;
}
