// The checks the authored bonus delays must pass.
#include "game/rewards/bonus_delays.h"

#include "engine/content/field_reader.h"

#include <nlohmann/json.hpp>

// Reads the four delays from JSON and returns them only when all of them pass. Load turns the path
// into a JSON file and hands it to Parse, which reads every field through one FieldReader. The
// reader remembers a failure across calls, so the fields are read straight through and judged at
// the end.
std::optional<BonusDelays> BonusDelays::Load(const std::filesystem::path& path,
                                             std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return Parse(*file, error);
}

std::optional<BonusDelays> BonusDelays::Parse(const engine::JsonFile& file, std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"startDuration", "minDuration", "maxDuration", "defaultDuration"});
    const engine::NumberRange seconds{1.0, kLongest, false, "a number of seconds from 1 to 86400"};
    BonusDelays delays;
    delays.startDuration = static_cast<float>(root.number("startDuration", seconds));
    delays.minDuration = static_cast<float>(root.number("minDuration", seconds));
    delays.maxDuration = static_cast<float>(root.number("maxDuration", seconds));
    delays.defaultDuration = static_cast<float>(root.number("defaultDuration", seconds));
    // Compared only when every field was read well, so a bad field is not also reported as a bad
    // range. Equal bounds pass: 120 and 120 is accepted, 120 and 90 is not.
    if (root.ok() && delays.maxDuration < delays.minDuration) {
        root.expected("maxDuration", "a number of seconds not below minDuration",
                      nlohmann::json(delays.maxDuration));
    }
    if (!root.ok()) {
        return std::nullopt;
    }
    return delays;
}
