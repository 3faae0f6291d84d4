// The checks an authored sound table must pass.
// The names "LvlUp", "Colibri" and "Canjeo" are kept on purpose: sounds.json uses them.
#include "game/ui/sound_table.h"

#include <array>
#include <cmath>
#include <map>

namespace {

// Every name the game's code plays, in the order of the audio table.
constexpr std::array<std::string_view, 17> kRequiredNames{
    "Music", "OpenPanel", "ClosePanel", "Colibri",  "BuyItem", "Canjeo",
    "Gold",  "LvlUp",     "Merge",      "NewMerge", "OnHold",  "Spawn",
    "Swap",  "Bin",       "AppearBox",  "Rain",     "Reward",
};

constexpr float kHighestPitch = 3.0f;

// Reads the members of one JSON object, refusing members it was not asked for.
class ObjectReader {
public:
    ObjectReader(const engine::JsonFile& file, const nlohmann::json& object, std::string path,
                 std::string& error)
        : file_(file), object_(object), path_(std::move(path)), error_(error) {}

    bool is_object() {
        if (object_.is_object()) {
            return true;
        }
        error_ = path_.empty()
                     ? file_.error("expected an object, got " + engine::describe_json(object_))
                     : file_.expected(path_, "an object", object_);
        return false;
    }
    bool only(std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object_.items()) {
            bool found = false;
            for (std::string_view name : known) {
                found = found || name == key;
            }
            if (!found) {
                error_ = file_.error(field(key), "unknown field");
                return false;
            }
        }
        return true;
    }
    // The member, or none (with `error` set when it is required).
    const nlohmann::json* member(std::string_view name, bool required) {
        const auto it = object_.find(std::string(name));
        if (it != object_.end()) {
            return &*it;
        }
        if (required) {
            error_ = file_.error(field(name), "missing field");
        }
        return nullptr;
    }
    std::string field(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    bool fail_expected(std::string_view name, std::string_view what, const nlohmann::json& got) {
        error_ = file_.expected(field(name), what, got);
        return false;
    }

private:
    const engine::JsonFile& file_;
    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
};

bool ReadClip(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
              std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>& known,
              SoundTable& table, std::string& error) {
    ObjectReader reader(file, entry, path, error);
    if (!reader.is_object() || !reader.only({"name", "seconds"})) {
        return false;
    }
    const nlohmann::json* name = reader.member("name", true);
    const nlohmann::json* seconds = reader.member("seconds", true);
    if (name == nullptr || seconds == nullptr) {
        return false;
    }
    if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
        return reader.fail_expected("name", "a non-empty string", *name);
    }
    if (!seconds->is_number() || !(seconds->get<double>() > 0.0) ||
        !std::isfinite(seconds->get<double>())) {
        return reader.fail_expected("seconds", "a number of seconds above 0", *seconds);
    }
    const std::string& clip_name = name->get_ref<const std::string&>();
    if (known.contains(clip_name)) {
        error = file.error(reader.field("name"), "duplicate clip " + engine::describe_json(*name));
        return false;
    }
    auto clip = std::make_shared<const engine::AudioClip>(
        engine::AudioClip{clip_name, seconds->get<double>()});
    known.emplace(clip_name, clip);
    table.clips.push_back(std::move(clip));
    return true;
}

bool ReadNumber(ObjectReader& reader, std::string_view name, float low, float high,
                bool low_included, std::string_view what, float& out) {
    const nlohmann::json* value = reader.member(name, false);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_number()) {
        return reader.fail_expected(name, what, *value);
    }
    const double number = value->get<double>();
    const bool above_low = low_included ? number >= low : number > low;
    if (!above_low || !(number <= high)) {
        return reader.fail_expected(name, what, *value);
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadFlag(ObjectReader& reader, std::string_view name, bool& out) {
    const nlohmann::json* value = reader.member(name, false);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_boolean()) {
        return reader.fail_expected(name, "true or false", *value);
    }
    out = value->get<bool>();
    return true;
}

bool ReadSound(
    const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
    const std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>& clips,
    Sound& sound, std::string& error) {
    ObjectReader reader(file, entry, path, error);
    if (!reader.is_object() || !reader.only({"clipName", "group", "clips", "gain", "pitch", "loop",
                                             "canThisSoundOverlap"})) {
        return false;
    }
    const nlohmann::json* name = reader.member("clipName", true);
    if (name == nullptr) {
        return false;
    }
    if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
        return reader.fail_expected("clipName", "a non-empty string", *name);
    }
    sound.clipName = name->get<std::string>();

    const nlohmann::json* group = reader.member("group", true);
    if (group == nullptr) {
        return false;
    }
    const auto parsed = group->is_string() ? ParseSoundGroup(group->get<std::string>())
                                           : std::optional<Sound::SoundGroup>{};
    if (!parsed) {
        return reader.fail_expected("group", "\"Others\", \"Music\" or \"Effects\"", *group);
    }
    sound.group = *parsed;

    const nlohmann::json* names = reader.member("clips", true);
    if (names == nullptr) {
        return false;
    }
    if (!names->is_array() || names->empty()) {
        return reader.fail_expected("clips", "a non-empty array of clip names", *names);
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        const nlohmann::json& clip_name = (*names)[i];
        const std::string field = engine::json_entry("clips", i);
        if (!clip_name.is_string()) {
            return reader.fail_expected(field, "a clip name", clip_name);
        }
        const auto clip = clips.find(clip_name.get_ref<const std::string&>());
        if (clip == clips.end()) {
            return reader.fail_expected(field, "the name of a clip in \"clips\"", clip_name);
        }
        sound.clips.push_back(clip->second);
    }
    return ReadNumber(reader, "gain", 0.0f, 1.0f, true, "a number from 0 to 1", sound.gain) &&
           ReadNumber(reader, "pitch", 0.0f, kHighestPitch, false, "a number above 0, at most 3",
                      sound.pitch) &&
           ReadFlag(reader, "loop", sound.loop) &&
           ReadFlag(reader, "canThisSoundOverlap", sound.canThisSoundOverlap);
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

std::optional<SoundTable> SoundTable::Parse(const engine::JsonFile& file, std::string& error) {
    ObjectReader root(file, file.root(), "", error);
    if (!root.is_object() || !root.only({"clips", "sounds"})) {
        return std::nullopt;
    }
    const nlohmann::json* clips = root.member("clips", true);
    const nlohmann::json* sounds = clips != nullptr ? root.member("sounds", true) : nullptr;
    if (clips == nullptr || sounds == nullptr) {
        return std::nullopt;
    }
    if (!clips->is_array() || clips->empty()) {
        root.fail_expected("clips", "a non-empty array of clips", *clips);
        return std::nullopt;
    }
    if (!sounds->is_array() || sounds->empty()) {
        root.fail_expected("sounds", "a non-empty array of sounds", *sounds);
        return std::nullopt;
    }

    SoundTable table;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> known;
    for (std::size_t i = 0; i < clips->size(); ++i) {
        if (!ReadClip(file, (*clips)[i], engine::json_entry("clips", i), known, table, error)) {
            return std::nullopt;
        }
    }
    std::map<std::string, std::size_t, std::less<>> first_index;
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const std::string path = engine::json_entry("sounds", i);
        Sound sound;
        if (!ReadSound(file, (*sounds)[i], path, known, sound, error)) {
            return std::nullopt;
        }
        const auto [previous, added] = first_index.emplace(sound.clipName, i);
        if (!added) {
            error = file.error(path + ".clipName",
                               "duplicate of " + engine::json_entry("sounds", previous->second) +
                                   ", \"" + sound.clipName + "\"");
            return std::nullopt;
        }
        table.sounds.push_back(std::move(sound));
    }
    for (std::string_view required : RequiredNames()) {
        if (!first_index.contains(required)) {
            error = file.error("sounds", "missing the sound \"" + std::string(required) +
                                             "\", which the game plays");
            return std::nullopt;
        }
    }
    return table;
}
