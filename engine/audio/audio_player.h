// An audio player: the component that plays sound on a node. It holds a clip, a volume (0..1), a
// pitch, a loop flag and the mixer group it plays through. `play` starts its clip from the
// beginning, replacing what it played; `play_one_shot` fires a clip once over whatever it plays;
// `stop` silences all of it. It never plays by itself, and it falls silent when it is disabled
// or destroyed. Playing time is game time: a clip of L seconds at pitch p lasts L / p seconds;
// a pitch of 0 or less holds the sound where it is.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class AudioPlayer : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // The clip the next `play` starts; what is playing goes on.
    void set_clip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to everything the player is playing.
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    // Applies from the next `play`.
    void set_loop(bool loop) { loop_ = loop; }
    const std::shared_ptr<const AudioMixerGroup>& output_group() const { return group_; }
    // Applies from the next `play` or `play_one_shot`.
    void set_output_group(std::shared_ptr<const AudioMixerGroup> group) {
        group_ = std::move(group);
    }

    // Starts the clip from its beginning. Nothing without a clip or while disabled.
    void play();
    // Fires `clip` once at `volume_scale` times the player's volume, over what plays.
    void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
    void stop();
    // Whether anything the player started still sounds.
    bool is_playing() const;
    // How many times the player looked through its voices for those that ended: only when the
    // earliest end of a voice that does not loop has come since it last looked.
    std::uint64_t ended_scans() const { return ended_scans_; }

protected:
    void on_disabled() override { stop(); }

private:
    struct Playing {
        VoiceId id = 0;
        double length = 0.0;   // seconds of clip
        double position = 0.0; // seconds of clip played at `since`
        double since = 0.0;    // game time of the last change of pitch
        float volume_scale = 1.0f;
        bool loop = false;
    };

    double now() const;
    bool sounding(const Playing& voice) const;
    VoiceId start_voice(const std::shared_ptr<const AudioClip>& clip, float volume_scale, bool loop,
                        bool one_shot);
    // Forgets the voices that have ended by themselves.
    void forget_ended();
    // The game time at which `voice` ends, a hair early (so that no voice has ended before it
    // by `sounding`'s own reckoning); infinity while it loops or the pitch holds it.
    double end_of(const Playing& voice) const;
    // The earliest end of the voices, after a change of pitch or of the voices themselves.
    void find_earliest_end();

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    std::vector<Playing> voices_; // the first may be the player's own clip (main_ names it)
    VoiceId main_ = 0;
    // No voice ends before this game time, so until then none need be looked for.
    double earliest_end_ = kNever;
    std::uint64_t ended_scans_ = 0;

    static constexpr double kNever = std::numeric_limits<double>::infinity();
};

} // namespace engine
