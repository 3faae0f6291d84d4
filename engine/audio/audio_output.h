// What an audio back end (SDL mixer, headless) does for the engine: sound voices. A voice is one
// clip playing from its beginning through a mixer group; its player changes its volume and pitch
// while it sounds and stops it. A voice that does not loop ends by itself at the end of its clip.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

#include <cstdint>
#include <memory>

namespace engine {

// Identifies a started voice; never reused within a run. 0 is no voice.
using VoiceId = std::uint64_t;

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const AudioMixerGroup> group; // none: straight to the output
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool one_shot = false; // fired over the player's own clip
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a voice; the id lets its player change or stop it.
    virtual VoiceId start(const Voice& voice) = 0;
    virtual void change(VoiceId id, float volume, float pitch) = 0;
    // Stops a voice; a voice that has already ended is ignored.
    virtual void stop(VoiceId id) = 0;
};

} // namespace engine
