// The audio mixer's groups and decibel parameters.
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Converts between linear volumes and decibels and holds each group's level within the mixer's
// range. Setting and reading a parameter both resolve it through `exposing`, so when two groups
// share a parameter name only the first one added responds. The conversion here does not clamp, so
// a tiny volume can give a value below -80 dB until `set_float` limits it.
float linear_to_decibels(float volume) {
    if (!(volume > 0.0f)) {
        return kSilenceDecibels; // log10(0) has no value: the mixer's silence stands for it
    }
    return 20.0f * std::log10(volume);
}

float decibels_to_gain(float decibels) {
    // Without this cut-off -80 dB would still give a gain of 0.0001; above it, -20 dB gives 0.1.
    if (decibels <= kSilenceDecibels) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::add_group(std::string name, std::string volume_parameter) {
    groups_.push_back(
        std::make_shared<AudioMixerGroup>(std::move(name), std::move(volume_parameter)));
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::find_group(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

AudioMixerGroup* AudioMixer::exposing(std::string_view parameter) const {
    // Groups added without a parameter store an empty name, so an empty query would otherwise
    // match one of them.
    if (parameter.empty()) {
        return nullptr;
    }
    for (const auto& group : groups_) {
        if (group->volume_parameter() == parameter) {
            return group.get();
        }
    }
    return nullptr;
}

bool AudioMixer::set_float(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = exposing(parameter);
    if (group == nullptr) {
        return false;
    }
    // NaN compares false with both bounds, so the clamp would let it through.
    if (std::isnan(decibels)) {
        decibels = kSilenceDecibels;
    }
    group->volume_decibels_ = std::clamp(decibels, kSilenceDecibels, kLoudestDecibels);
    return true;
}

std::optional<float> AudioMixer::get_float(std::string_view parameter) const {
    if (const AudioMixerGroup* group = exposing(parameter)) {
        return group->volume_decibels();
    }
    return std::nullopt;
}

} // namespace engine
