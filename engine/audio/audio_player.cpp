// The audio player: voices on the engine's audio output, timed in game time.
#include "engine/audio/audio_player.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Starts voices on the engine's output and works out from game time which still sound, without
// asking the output. Each voice keeps its clip position as of the last pitch change, and
// `earliest_end_` lets `forget_ended` skip the search until a voice could have ended. Changing the
// pitch therefore has to rebase every voice before the new pitch is stored.
double AudioPlayer::now() const {
    return engine().time().time;
}

bool AudioPlayer::sounding(const Playing& voice) const {
    if (voice.loop || pitch_ <= 0.0f) {
        return true;
    }
    // With 1 s played at time 10 and pitch 2, a 3 s clip is 2 s in at time 10.5 and ends at 11.
    const double played = voice.position + (now() - voice.since) * pitch_;
    return played < voice.length;
}

double AudioPlayer::end_of(const Playing& voice) const {
    // A microsecond early: far more than the rounding by which this and `sounding` may differ.
    constexpr double kEarly = 1e-6;
    if (voice.loop || pitch_ <= 0.0f) {
        return kNever;
    }
    return voice.since + (voice.length - voice.position) / pitch_ - kEarly;
}

void AudioPlayer::find_earliest_end() {
    earliest_end_ = kNever;
    for (const Playing& voice : voices_) {
        earliest_end_ = std::min(earliest_end_, end_of(voice));
    }
}

void AudioPlayer::forget_ended() {
    // A sound played at every gold payment would otherwise look through its voices each time.
    if (now() < earliest_end_) {
        return;
    }
    ++ended_scans_;
    std::erase_if(voices_, [this](const Playing& voice) { return !sounding(voice); });
    // Once its voice is gone the id is cleared, so the next `play` has nothing to stop.
    if (std::none_of(voices_.begin(), voices_.end(),
                     [this](const Playing& voice) { return voice.id == main_; })) {
        main_ = 0;
    }
    find_earliest_end();
}

void AudioPlayer::set_volume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    for (const Playing& voice : voices_) {
        engine().audio().change(voice.id, volume_ * voice.volume_scale, pitch_);
    }
}

void AudioPlayer::set_pitch(float pitch) {
    if (std::isnan(pitch)) {
        return;
    }
    // Ended voices go while the old pitch still applies; under a new pitch of 0 they would count
    // as sounding again.
    forget_ended();
    const double time = now();
    for (Playing& voice : voices_) {
        // Keep where each voice is in its clip; the new pitch applies from here on.
        if (pitch_ > 0.0f) {
            voice.position += (time - voice.since) * pitch_;
        }
        // Moves on even when the old pitch held the voice, so the time spent held is never counted
        // as played.
        voice.since = time;
    }
    // Stored after the loop, which needs the old pitch, and before the ends are worked out with
    // the new one.
    pitch_ = pitch;
    find_earliest_end();
    for (const Playing& voice : voices_) {
        engine().audio().change(voice.id, volume_ * voice.volume_scale, pitch_);
    }
}

VoiceId AudioPlayer::start_voice(const std::shared_ptr<const AudioClip>& clip, float volume_scale,
                                 bool loop, bool one_shot) {
    Voice voice;
    voice.clip = clip;
    voice.group = group_;
    voice.volume = volume_ * volume_scale;
    voice.pitch = pitch_;
    voice.loop = loop;
    voice.one_shot = one_shot;
    const VoiceId id = engine().audio().start(voice);
    voices_.push_back({id, clip->length_seconds, 0.0, now(), volume_scale, loop});
    // A new voice can only bring the earliest end forward, so the others need no look.
    earliest_end_ = std::min(earliest_end_, end_of(voices_.back()));
    return id;
}

void AudioPlayer::play() {
    if (clip_ == nullptr || !is_active_and_enabled()) {
        return;
    }
    forget_ended();
    if (main_ != 0) {
        engine().audio().stop(main_);
        // `earliest_end_` may still refer to the erased voice; it is then merely too early and
        // costs one extra scan.
        std::erase_if(voices_, [this](const Playing& voice) { return voice.id == main_; });
    }
    main_ = start_voice(clip_, 1.0f, loop_, false);
}

void AudioPlayer::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (clip == nullptr || !is_active_and_enabled()) {
        return;
    }
    forget_ended();
    // The id is not kept in `main_`, so a later `play` leaves this voice sounding.
    start_voice(clip, std::max(volume_scale, 0.0f), false, true);
}

void AudioPlayer::stop() {
    // With no voices the engine is not touched at all.
    if (!voices_.empty()) {
        AudioOutput& output = engine().audio();
        for (const Playing& voice : voices_) {
            output.stop(voice.id);
        }
    }
    voices_.clear();
    main_ = 0;
    earliest_end_ = kNever;
}

bool AudioPlayer::is_playing() const {
    // Ended voices can linger in the list until the next `forget_ended`, so each one is checked.
    return std::any_of(voices_.begin(), voices_.end(),
                       [this](const Playing& voice) { return sounding(voice); });
}

} // namespace engine
