// The headless audio back end: nothing sounds, every voice is recorded with what it would play
// (clip, group, volume, pitch, loop, one-shot) and whether it was stopped, for tests and the
// automation runner.
#pragma once

#include "engine/audio/audio_output.h"

#include <string>
#include <vector>

namespace engine {

class HeadlessAudio final : public AudioOutput {
public:
    struct PlayedVoice {
        VoiceId id = 0;
        std::string clip;  // the clip's name
        std::string group; // the mixer group's name; empty: none
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool one_shot = false;
        bool stopped = false;
    };

    VoiceId start(const Voice& voice) override;
    void change(VoiceId id, float volume, float pitch) override;
    void stop(VoiceId id) override;

    // Every voice started, in order, with its latest volume and pitch.
    const std::vector<PlayedVoice>& voices() const { return voices_; }
    // The names of the clips started, in order.
    std::vector<std::string> clips_started() const;
    void clear() { voices_.clear(); }

private:
    PlayedVoice* find(VoiceId id);

    std::vector<PlayedVoice> voices_;
    VoiceId next_id_ = 0;
};

} // namespace engine
