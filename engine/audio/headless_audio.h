// The headless audio back end: nothing sounds, the voices are recorded with what they would play
// (clip, group, volume, pitch, loop, one-shot) and whether they were stopped, for tests and the
// automation runner. A run of many hours starts voices without end, so the record forgets the
// older ones: it keeps every looping voice not stopped (the music) and the last kRecentVoices
// others started.
#pragma once

#include "engine/audio/audio_output.h"

#include <cstddef>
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

    static constexpr std::size_t kRecentVoices = 64;

    VoiceId start(const Voice& voice) override;
    void change(VoiceId id, float volume, float pitch) override;
    void stop(VoiceId id) override;

    // The voices kept (see above), in the order started, with their latest volume and pitch.
    const std::vector<PlayedVoice>& voices() const { return voices_; }
    // The names of their clips, in order.
    std::vector<std::string> clips_started() const;
    void clear() { voices_.clear(); }

private:
    PlayedVoice* find(VoiceId id);
    // Drops the voices past keeping, once there are twice as many as kept.
    void forget_old();

    std::vector<PlayedVoice> voices_; // in id order

    VoiceId next_id_ = 0;
};

} // namespace engine
