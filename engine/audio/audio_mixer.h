// The audio mixer: named groups that voices play through, each with a volume in decibels that a
// named parameter may expose. Parameters hold values from -80 dB (silence) to +20 dB; a back end
// multiplies every voice of a group by the group's gain when it mixes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The quietest value a mixer parameter holds; at or below it a group is silent.
inline constexpr float kSilenceDecibels = -80.0f;
// The loudest value a mixer parameter holds.
inline constexpr float kLoudestDecibels = 20.0f;

// 20 * log10(volume) for a linear volume; exactly 0 (or less) is silence, -80 dB.
float linear_to_decibels(float volume);
// The linear factor of a level in decibels; 0 at or below -80 dB.
float decibels_to_gain(float decibels);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string volume_parameter)
        : name_(std::move(name)), volume_parameter_(std::move(volume_parameter)) {}

    const std::string& name() const { return name_; }
    // The exposed parameter that sets this group's volume; empty when none does.
    const std::string& volume_parameter() const { return volume_parameter_; }
    float volume_decibels() const { return volume_decibels_; }
    // The factor the group applies to its voices.
    float gain() const { return decibels_to_gain(volume_decibels_); }

private:
    friend class AudioMixer;
    std::string name_;
    std::string volume_parameter_;
    float volume_decibels_ = 0.0f;
};

class AudioMixer {
public:
    // Adds a group at the end; `volume_parameter` (optional) exposes its volume.
    void add_group(std::string name, std::string volume_parameter = {});
    // The first group with this exact name, or none. Players keep the group alive.
    std::shared_ptr<const AudioMixerGroup> find_group(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Sets an exposed parameter, clamped to -80..+20 dB. False when no group exposes it.
    bool set_float(std::string_view parameter, float decibels);
    // The value of an exposed parameter, or none when no group exposes it.
    std::optional<float> get_float(std::string_view parameter) const;

private:
    AudioMixerGroup* exposing(std::string_view parameter) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

} // namespace engine
