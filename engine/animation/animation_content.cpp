// The checks an authored controllers file must pass.
#include "engine/animation/animation_content.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Turns a controllers file into AnimatorController objects, each level of the JSON having its own
// reader: controllers hold clips and transitions, and clips hold events and tracks. The readers
// return false to stop their callers, so a failure deep in one clip ends the whole parse. Order
// matters: a clip's length is read before its events and keys, whose times it bounds, and all
// clips of a controller are read before the next, entry, from and to names that refer to them.
struct TrackName {
    const char* key;
    AnimatedProperty property;
};
constexpr TrackName kTrackNames[] = {{"x", AnimatedProperty::OffsetX},
                                     {"y", AnimatedProperty::OffsetY},
                                     {"scale", AnimatedProperty::Scale},
                                     {"alpha", AnimatedProperty::Alpha}};

// Times of keys and events lie within their clip.
NumberRange TimeRange(double length) {
    // Needs a length that has already been checked, which is why ReadClip stops on errors before
    // it reads events and tracks.
    return {0.0, length, false, "a time from 0 to the clip's length"};
}

// On an unknown name this returns the result of reporting the error, which callers treat as
// failure.
bool NamesClip(FieldReader& reader, const AnimatorController& controller, const std::string& name,
               const std::string& field) {
    if (controller.find_clip(name) == nullptr) {
        return reader.expected(field, "the name of a clip of this controller", name);
    }
    return true;
}

bool ReadEvents(FieldReader& clip, AnimationClip& out) {
    const json* events = clip.optional_array("events", "objects");
    // A null list can mean that the field is absent, which is allowed, or that it was refused;
    // ok() tells the two apart.
    if (events == nullptr) {
        return clip.ok();
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
        FieldReader entry = clip.object((*events)[i], json_entry(clip.field("events"), i));
        entry.only({"time", "call"});
        AnimationEvent event;
        if (const json* time = entry.required("time")) {
            event.time = entry.number(*time, entry.field("time"), TimeRange(out.length));
        }
        event.operation = entry.text("call");
        if (!entry.ok()) {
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

bool ReadKeys(FieldReader& reader, const json& keys, const std::string& at, double length,
              PropertyTrack& out) {
    // An empty list is refused because PropertyTrack::sample would give 0 for it, which as a scale
    // or alpha hides the node.
    if (!keys.is_array() || keys.empty()) {
        return reader.expected(at, "a non-empty array of [time, value] pairs", keys);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& key = keys[i];
        const std::string field = json_entry(at, i);
        // The array and size tests come first, as key[1] may be read only when the pair has two
        // elements. The time in key[0] is left to the ranged read below.
        if (!key.is_array() || key.size() != 2 || !key[1].is_number() ||
            !std::isfinite(key[1].get<double>())) {
            return reader.expected(field, "a [time, value] pair of numbers", key);
        }
        Keyframe keyframe;
        keyframe.time = reader.number(key[0], field + "[0]", TimeRange(length));
        if (!reader.ok()) {
            return false;
        }
        // Times must strictly increase: keys at 0.2 and 0.5 pass, a second key at 0.5 does not.
        // Sampling thus has a span above zero between any two neighbouring keys.
        if (!out.keys.empty() && !(keyframe.time > out.keys.back().time)) {
            return reader.expected(field + "[0]", "a time after the previous key's", key[0]);
        }
        keyframe.value = key[1].get<float>();
        out.keys.push_back(keyframe);
    }
    return true;
}

bool ReadTracks(FieldReader& clip, AnimationClip& out) {
    const json* tracks = clip.optional("tracks");
    if (tracks == nullptr) {
        return clip.ok();
    }
    const std::string field = clip.field("tracks");
    if (!tracks->is_object()) {
        return clip.expected(field, "an object of keyframe lists", *tracks);
    }
    FieldReader reader = clip.object(*tracks, field);
    // These names repeat those in kTrackNames; a new animated property has to be added in both
    // places.
    reader.only({"x", "y", "scale", "alpha"});
    // Walking the table rather than the JSON gives at most one track per property, in table order
    // however the author listed them.
    for (const TrackName& name : kTrackNames) {
        const json* keys = reader.optional(name.key);
        if (keys == nullptr) {
            continue;
        }
        PropertyTrack track;
        track.property = name.property;
        if (!ReadKeys(reader, *keys, reader.field(name.key), out.length, track)) {
            return false;
        }
        out.tracks.push_back(std::move(track));
    }
    return reader.ok();
}

bool ReadClip(FieldReader& clip, AnimationClip& out) {
    clip.only({"name", "length", "loop", "next", "start_parameter", "events", "tracks"});
    out.name = clip.text("name");
    out.length = clip.number(
        "length", {0.0, std::numeric_limits<double>::max(), true, "a number of seconds above 0"});
    out.loop = clip.optional_flag("loop", out.loop);
    out.next = clip.optional_text("next");
    out.start_parameter = clip.optional_text("start_parameter");
    // Stops here so that the checks below work on a valid length and on loop and next values that
    // were read properly.
    if (!clip.ok()) {
        return false;
    }
    if (out.loop && out.next) {
        return clip.error(clip.field("next"),
                          "a looping clip never ends, so it has no next clip, got " +
                              describe_json(*out.next));
    }
    // Tracks are read only if the events passed, so the first error is the one reported.
    return ReadEvents(clip, out) && ReadTracks(clip, out);
}

bool ReadTransition(FieldReader& reader, const json& entry, const std::string& at,
                    const AnimatorController& controller, AnimatorTransition& out) {
    reader.only({"from", "to", "trigger", "flag", "value"});
    out.from = reader.optional_text("from");
    // A missing "from" is allowed and leaves out.from empty, which the animator takes to mean that
    // the transition applies from any clip.
    if (!reader.ok() || (out.from && !NamesClip(reader, controller, *out.from, at + ".from"))) {
        return false;
    }
    out.to = reader.text("to");
    if (!reader.ok() || !NamesClip(reader, controller, out.to, at + ".to")) {
        return false;
    }
    out.trigger = reader.optional_text("trigger");
    out.flag = reader.optional_text("flag");
    if (!reader.ok()) {
        return false;
    }
    // The two sides are equal when both fields are given or neither is; either way the transition
    // has no single condition to wait for.
    if (out.trigger.has_value() == out.flag.has_value()) {
        return reader.expected(at, "exactly one of \"trigger\" and \"flag\"", entry);
    }
    // Looks for the field itself first, so that a value beside a trigger is refused even when it
    // equals the default. Without the field, flag_value keeps its default.
    if (const json* value = reader.optional("value")) {
        if (!out.flag) {
            return reader.error(at + ".value",
                                "only a flag transition has a value, got " + describe_json(*value));
        }
        out.flag_value = reader.optional_flag("value", out.flag_value);
    }
    return reader.ok();
}

bool ReadController(FieldReader& entry, AnimatorController& out) {
    entry.only({"name", "entry", "clips", "transitions"});
    out.name = entry.text("name");
    const json* clips = entry.array("clips", "objects");
    if (clips == nullptr) {
        return false;
    }
    const std::string clips_field = entry.field("clips");
    UniqueEntries names(clips_field, "name");
    for (std::size_t i = 0; i < clips->size(); ++i) {
        FieldReader reader = entry.object((*clips)[i], json_entry(clips_field, i));
        AnimationClip clip;
        // The name is registered only after the clip was read in full. Names must differ within a
        // controller because next, entry and transitions refer to clips by name alone.
        if (!ReadClip(reader, clip) || !names.add(entry, clip.name, i)) {
            return false;
        }
        out.clips.push_back(std::move(clip));
    }
    // Clip names are checked once every clip is known.
    for (std::size_t i = 0; i < out.clips.size(); ++i) {
        const AnimationClip& clip = out.clips[i];
        // A clip may name one listed after it: with clips A and B, a next of B in A passes because
        // both are already in out.
        if (clip.next && !NamesClip(entry, out, *clip.next, json_entry(clips_field, i) + ".next")) {
            return false;
        }
    }
    out.entry = entry.text("entry");
    if (!entry.ok() || !NamesClip(entry, out, out.entry, entry.field("entry"))) {
        return false;
    }
    const json* transitions = entry.optional_array("transitions", "objects");
    if (transitions == nullptr) {
        return entry.ok();
    }
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        const std::string field = json_entry(entry.field("transitions"), i);
        FieldReader reader = entry.object((*transitions)[i], field);
        AnimatorTransition transition;
        // Passes the controller being filled, whose clips are complete by now, so that both ends
        // of the transition can be checked against them.
        if (!ReadTransition(reader, (*transitions)[i], field, out, transition)) {
            return false;
        }
        out.transitions.push_back(std::move(transition));
    }
    return true;
}

} // namespace

std::optional<std::vector<AnimatorController>>
load_animator_controllers(const std::filesystem::path& path, std::string& error) {
    // Nothing is added to the error here: a file that cannot be read is reported in the words of
    // JsonFile::read.
    const auto file = JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return parse_animator_controllers(*file, error);
}

std::optional<std::vector<AnimatorController>> parse_animator_controllers(const JsonFile& file,
                                                                          std::string& error) {
    FieldReader root(file, error);
    root.only({"controllers"});
    const json* list = root.array("controllers", "objects");
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<AnimatorController> controllers;
    UniqueEntries names("controllers", "name");
    for (std::size_t i = 0; i < list->size(); ++i) {
        FieldReader entry = root.object((*list)[i], json_entry("controllers", i));
        AnimatorController controller;
        // Controller names must be unique across the file, since the library looks them up by
        // name; clip names need to differ only within their controller, so two controllers may
        // each have an "idle".
        if (!ReadController(entry, controller) || !names.add(root, controller.name, i)) {
            // The controllers read so far are dropped with the local vector, so a caller gets the
            // full list or none.
            return std::nullopt;
        }
        controllers.push_back(std::move(controller));
    }
    return controllers;
}

} // namespace engine
