// The checks an authored controllers file must pass.
#include "engine/animation/animation_content.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

struct TrackName {
    const char* key;
    AnimatedProperty property;
};
constexpr TrackName kTrackNames[] = {{"x", AnimatedProperty::OffsetX},
                                     {"y", AnimatedProperty::OffsetY},
                                     {"scale", AnimatedProperty::Scale},
                                     {"alpha", AnimatedProperty::Alpha}};

// Walks one file, stopping at the first fault; each check returns false after setting `error`.
class Reader {
public:
    Reader(const JsonFile& file, std::string& error) : file_(file), error_(error) {}

    std::optional<std::vector<AnimatorController>> read() {
        const json& root = file_.root();
        if (!root.is_object()) {
            return fail(file_.error("expected an object, got " + describe_json(root)));
        }
        if (!only_fields(root, "", {"controllers"})) {
            return std::nullopt;
        }
        const json* list = required(root, "", "controllers");
        if (list == nullptr) {
            return std::nullopt;
        }
        if (!list->is_array() || list->empty()) {
            return fail(file_.expected("controllers", "a non-empty array of objects", *list));
        }
        std::vector<AnimatorController> controllers;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = json_entry("controllers", i);
            AnimatorController controller;
            if (!read_controller((*list)[i], field, controller)) {
                return std::nullopt;
            }
            for (std::size_t j = 0; j < controllers.size(); ++j) {
                if (controllers[j].name == controller.name) {
                    return fail(file_.error(field + ".name",
                                            "duplicate of " + json_entry("controllers", j) +
                                                ".name, " + describe_json(controller.name)));
                }
            }
            controllers.push_back(std::move(controller));
        }
        return controllers;
    }

private:
    std::nullopt_t fail(std::string message) {
        error_ = std::move(message);
        return std::nullopt;
    }

    static std::string child(const std::string& parent, std::string_view key) {
        return parent.empty() ? std::string(key) : parent + "." + std::string(key);
    }

    bool only_fields(const json& object, const std::string& at,
                     std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                fail(file_.error(child(at, key), "unknown field"));
                return false;
            }
        }
        return true;
    }

    const json* required(const json& object, const std::string& at, std::string_view key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            fail(file_.error(child(at, key), "missing field"));
            return nullptr;
        }
        return &*found;
    }

    bool name_field(const json& object, const std::string& at, std::string_view key,
                    std::string& out) {
        const json* value = required(object, at, key);
        if (value == nullptr) {
            return false;
        }
        return name_value(*value, child(at, key), out);
    }

    bool name_value(const json& value, const std::string& field, std::string& out) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            fail(file_.expected(field, "a non-empty string", value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }

    bool optional_name(const json& object, const std::string& at, std::string_view key,
                       std::optional<std::string>& out) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return true;
        }
        std::string name;
        if (!name_value(*found, child(at, key), name)) {
            return false;
        }
        out = std::move(name);
        return true;
    }

    // A time in [0, length].
    bool time_value(const json& value, const std::string& field, double length, double& out) {
        if (!value.is_number() || !(value.get<double>() >= 0.0) ||
            !(value.get<double>() <= length)) {
            fail(file_.expected(field, "a time from 0 to the clip's length", value));
            return false;
        }
        out = value.get<double>();
        return true;
    }

    bool read_controller(const json& entry, const std::string& at, AnimatorController& out) {
        if (!entry.is_object()) {
            fail(file_.expected(at, "an object", entry));
            return false;
        }
        if (!only_fields(entry, at, {"name", "entry", "clips", "transitions"}) ||
            !name_field(entry, at, "name", out.name)) {
            return false;
        }
        const json* clips = required(entry, at, "clips");
        if (clips == nullptr) {
            return false;
        }
        const std::string clips_field = child(at, "clips");
        if (!clips->is_array() || clips->empty()) {
            fail(file_.expected(clips_field, "a non-empty array of objects", *clips));
            return false;
        }
        for (std::size_t i = 0; i < clips->size(); ++i) {
            const std::string field = json_entry(clips_field, i);
            AnimationClip clip;
            if (!read_clip((*clips)[i], field, clip)) {
                return false;
            }
            for (std::size_t j = 0; j < out.clips.size(); ++j) {
                if (out.clips[j].name == clip.name) {
                    fail(file_.error(field + ".name", "duplicate of " + json_entry(clips_field, j) +
                                                          ".name, " + describe_json(clip.name)));
                    return false;
                }
            }
            out.clips.push_back(std::move(clip));
        }
        // Clip names are checked once every clip is known.
        for (std::size_t i = 0; i < out.clips.size(); ++i) {
            const AnimationClip& clip = out.clips[i];
            if (clip.next && !names_clip(out, *clip.next, json_entry(clips_field, i) + ".next")) {
                return false;
            }
        }
        if (!name_field(entry, at, "entry", out.entry) ||
            !names_clip(out, out.entry, child(at, "entry"))) {
            return false;
        }
        const auto transitions = entry.find("transitions");
        if (transitions == entry.end()) {
            return true;
        }
        const std::string transitions_field = child(at, "transitions");
        if (!transitions->is_array()) {
            fail(file_.expected(transitions_field, "an array of objects", *transitions));
            return false;
        }
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            AnimatorTransition transition;
            if (!read_transition((*transitions)[i], json_entry(transitions_field, i), out,
                                 transition)) {
                return false;
            }
            out.transitions.push_back(std::move(transition));
        }
        return true;
    }

    bool names_clip(const AnimatorController& controller, const std::string& name,
                    const std::string& field) {
        if (controller.find_clip(name) == nullptr) {
            fail(file_.expected(field, "the name of a clip of this controller", name));
            return false;
        }
        return true;
    }

    bool read_clip(const json& entry, const std::string& at, AnimationClip& out) {
        if (!entry.is_object()) {
            fail(file_.expected(at, "an object", entry));
            return false;
        }
        if (!only_fields(
                entry, at,
                {"name", "length", "loop", "next", "start_parameter", "events", "tracks"}) ||
            !name_field(entry, at, "name", out.name)) {
            return false;
        }
        const json* length = required(entry, at, "length");
        if (length == nullptr) {
            return false;
        }
        if (!length->is_number() || !(length->get<double>() > 0.0) ||
            !std::isfinite(length->get<double>())) {
            fail(file_.expected(child(at, "length"), "a number of seconds above 0", *length));
            return false;
        }
        out.length = length->get<double>();
        if (const auto loop = entry.find("loop"); loop != entry.end()) {
            if (!loop->is_boolean()) {
                fail(file_.expected(child(at, "loop"), "true or false", *loop));
                return false;
            }
            out.loop = loop->get<bool>();
        }
        if (!optional_name(entry, at, "next", out.next) ||
            !optional_name(entry, at, "start_parameter", out.start_parameter)) {
            return false;
        }
        if (out.loop && out.next) {
            fail(file_.error(child(at, "next"),
                             "a looping clip never ends, so it has no next clip, got " +
                                 describe_json(*out.next)));
            return false;
        }
        return read_events(entry, at, out) && read_tracks(entry, at, out);
    }

    bool read_events(const json& clip, const std::string& at, AnimationClip& out) {
        const auto events = clip.find("events");
        if (events == clip.end()) {
            return true;
        }
        const std::string events_field = child(at, "events");
        if (!events->is_array()) {
            fail(file_.expected(events_field, "an array of objects", *events));
            return false;
        }
        for (std::size_t i = 0; i < events->size(); ++i) {
            const json& entry = (*events)[i];
            const std::string field = json_entry(events_field, i);
            if (!entry.is_object()) {
                fail(file_.expected(field, "an object", entry));
                return false;
            }
            AnimationEvent event;
            const json* time = nullptr;
            if (!only_fields(entry, field, {"time", "call"}) ||
                (time = required(entry, field, "time")) == nullptr ||
                !time_value(*time, child(field, "time"), out.length, event.time) ||
                !name_field(entry, field, "call", event.operation)) {
                return false;
            }
            out.events.push_back(std::move(event));
        }
        // Authors may list events in any order; playback wants them by time, ties as written.
        std::stable_sort(
            out.events.begin(), out.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    bool read_tracks(const json& clip, const std::string& at, AnimationClip& out) {
        const auto tracks = clip.find("tracks");
        if (tracks == clip.end()) {
            return true;
        }
        const std::string tracks_field = child(at, "tracks");
        if (!tracks->is_object()) {
            fail(file_.expected(tracks_field, "an object of keyframe lists", *tracks));
            return false;
        }
        if (!only_fields(*tracks, tracks_field, {"x", "y", "scale", "alpha"})) {
            return false;
        }
        for (const TrackName& name : kTrackNames) {
            const auto keys = tracks->find(name.key);
            if (keys == tracks->end()) {
                continue;
            }
            PropertyTrack track;
            track.property = name.property;
            if (!read_keys(*keys, child(tracks_field, name.key), out.length, track)) {
                return false;
            }
            out.tracks.push_back(std::move(track));
        }
        return true;
    }

    bool read_keys(const json& keys, const std::string& at, double length, PropertyTrack& out) {
        if (!keys.is_array() || keys.empty()) {
            fail(file_.expected(at, "a non-empty array of [time, value] pairs", keys));
            return false;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const json& key = keys[i];
            const std::string field = json_entry(at, i);
            if (!key.is_array() || key.size() != 2 || !key[1].is_number() ||
                !std::isfinite(key[1].get<double>())) {
                fail(file_.expected(field, "a [time, value] pair of numbers", key));
                return false;
            }
            Keyframe keyframe;
            if (!time_value(key[0], field + "[0]", length, keyframe.time)) {
                return false;
            }
            if (!out.keys.empty() && !(keyframe.time > out.keys.back().time)) {
                fail(file_.expected(field + "[0]", "a time after the previous key's", key[0]));
                return false;
            }
            keyframe.value = key[1].get<float>();
            out.keys.push_back(keyframe);
        }
        return true;
    }

    bool read_transition(const json& entry, const std::string& at,
                         const AnimatorController& controller, AnimatorTransition& out) {
        if (!entry.is_object()) {
            fail(file_.expected(at, "an object", entry));
            return false;
        }
        if (!only_fields(entry, at, {"from", "to", "trigger", "flag", "value"}) ||
            !optional_name(entry, at, "from", out.from) ||
            (out.from && !names_clip(controller, *out.from, child(at, "from"))) ||
            !name_field(entry, at, "to", out.to) ||
            !names_clip(controller, out.to, child(at, "to")) ||
            !optional_name(entry, at, "trigger", out.trigger) ||
            !optional_name(entry, at, "flag", out.flag)) {
            return false;
        }
        if (out.trigger.has_value() == out.flag.has_value()) {
            fail(file_.error(at, "expected exactly one of \"trigger\" and \"flag\", got " +
                                     describe_json(entry)));
            return false;
        }
        if (const auto value = entry.find("value"); value != entry.end()) {
            if (!out.flag) {
                fail(file_.error(child(at, "value"), "only a flag transition has a value, got " +
                                                         describe_json(*value)));
                return false;
            }
            if (!value->is_boolean()) {
                fail(file_.expected(child(at, "value"), "true or false", *value));
                return false;
            }
            out.flag_value = value->get<bool>();
        }
        return true;
    }

    const JsonFile& file_;
    std::string& error_;
};

} // namespace

std::optional<std::vector<AnimatorController>>
load_animator_controllers(const std::filesystem::path& path, std::string& error) {
    const auto file = JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return parse_animator_controllers(*file, error);
}

std::optional<std::vector<AnimatorController>> parse_animator_controllers(const JsonFile& file,
                                                                          std::string& error) {
    return Reader(file, error).read();
}

} // namespace engine
