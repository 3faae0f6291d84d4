// The desktop's audio output: voices played on SDL_mixer channels, from clips synthesised at
// start-up (synth.h) for every clip of the sound table.
//
// Volume: a voice plays at its own volume times its mixer group's gain (the group's decibels as
// a linear factor), read again every frame (`refresh`), so that fades and the options' sliders
// apply to what is sounding. SDL_mixer cannot amplify: a gain above 1 (a group above 0 dB) plays
// at full volume.
// Pitch: a voice started at a pitch other than 1 plays a copy of its clip resampled to that
// pitch (faster and higher, or slower and lower, as the engine times it); a change of pitch while
// it sounds is not heard until it is started again, except that a pitch of 0 or less holds it
// (paused) and a pitch above 0 lets it go on.
// The clips are synthesised on a thread of their own, the shortest first, so that the window
// opens at once; each is ready to play from the frame after it is made. A looping voice (the
// music) started before its clip is ready starts when it is; a one-shot started before then is
// not heard.
// Without an audio device (or with audio turned off) nothing sounds: voices are still counted
// and every call is accepted, and `status` says why, in one line the platform logs.
#pragma once

#include "engine/audio/audio_output.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace sdl {

// The factor a voice plays at: its volume times the group's gain, within 0..1.
float voice_gain(float volume, const engine::AudioMixerGroup* group);
// That factor as SDL_mixer's volume, 0..128.
int mix_volume(float gain);

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Opens the audio device (unless `open_device` is false) and synthesises every clip.
    SdlAudioOutput(const std::vector<engine::AudioClip>& clips, bool open_device);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    engine::VoiceId start(const engine::Voice& voice) override;
    void change(engine::VoiceId id, float volume, float pitch) override;
    void stop(engine::VoiceId id) override;

    // Takes in the clips made since the last call (starting the looping voices that waited for
    // them), applies the groups' current gains to the voices that sound, and forgets those that
    // ended. Once a frame.
    void refresh();
    // Waits until every clip is made, and takes them in (tests, and a run that wants all sounds
    // before its first frame).
    void wait_for_clips();

    bool silent() const { return !opened_; }
    // One line on the device, or on why nothing sounds.
    const std::string& status() const { return status_; }
    // How long the synthesiser took for every clip; 0 until it is done.
    double synthesis_seconds() const;
    // Whether a clip of that name is ready to play (with a device only).
    bool has_clip(const std::string& name) const { return clips_.count(name) > 0; }
    std::size_t sounding() const { return voices_.size(); }
    // The SDL_mixer volume (0..128) a voice plays at now; -1 when it does not sound.
    int volume_of(engine::VoiceId id) const;

private:
    struct Clip {
        std::string name;
        int rate = 0; // of the samples
        // Mono, kept at 16 bits (what the device plays) for the pitched copies; a clip's own
        // chunk is converted from the synthesiser's floats before they go.
        std::vector<std::int16_t> samples;
        std::vector<std::uint8_t> pcm; // in the device's format; the chunk plays from it
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel = -1;
        std::shared_ptr<const engine::AudioMixerGroup> group;
        float volume = 1.0f;
        bool held = false; // paused by a pitch of 0 or less
    };

    // Converts mono samples at the clip's rate to the device's format (the clip's `pcm`, no
    // larger than it needs); false when SDL cannot.
    bool convert(Clip& clip, const std::vector<float>& samples) const;
    // The chunk that plays a converted clip from its `pcm`.
    static bool load(Clip& clip);
    void synthesise_all(std::vector<engine::AudioClip> clips);
    void take_ready_clips();
    // The chunk of a clip at a pitch: the clip's own at 1, else a resampled copy kept for reuse.
    Mix_Chunk* chunk_for(const std::string& name, float pitch);
    bool owns(engine::VoiceId id, const Playing& voice) const;
    engine::VoiceId play(engine::VoiceId id, const engine::Voice& voice);

    bool opened_ = false;
    bool audio_started_ = false;
    int rate_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::string status_;
    std::unordered_map<std::string, Clip> clips_;
    std::map<std::pair<std::string, int>, Clip> pitched_; // by clip and pitch in hundredths
    std::map<engine::VoiceId, Playing> voices_;
    std::vector<engine::VoiceId> channel_owner_;
    engine::VoiceId next_id_ = 0;
    // Looping voices waiting for their clip, by id.
    std::map<engine::VoiceId, engine::Voice> waiting_;

    // Shared with the synthesiser's thread.
    mutable std::mutex made_lock_;
    std::condition_variable all_made_;
    std::vector<Clip> made_;
    bool done_ = false;
    double synthesis_seconds_ = 0.0;
    std::atomic<bool> stopping_{false};
    std::thread synthesiser_;
};

} // namespace sdl
