// The headless audio back end's record of voices.
#include "engine/audio/headless_audio.h"

#include <algorithm>

namespace engine {

// Records each started voice under a rising id and applies later changes and stops to that record.
// New voices go at the end and trimming keeps their order, so the list stays sorted by id, which
// the binary search in `find` relies on.
VoiceId HeadlessAudio::start(const Voice& voice) {
    PlayedVoice played;
    // Incremented first, so the first id is 1 and 0 stays free to mean no voice.
    played.id = ++next_id_;
    played.clip = voice.clip != nullptr ? voice.clip->name : std::string();
    played.group = voice.group != nullptr ? voice.group->name() : std::string();
    played.volume = voice.volume;
    played.pitch = voice.pitch;
    played.loop = voice.loop;
    played.one_shot = voice.one_shot;
    voices_.push_back(std::move(played));
    const VoiceId id = voices_.back().id;
    forget_old();
    return id;
}

void HeadlessAudio::forget_old() {
    // Trimming waits for 128 entries, so it does not run on each start.
    if (voices_.size() < 2 * kRecentVoices) {
        return;
    }
    const std::size_t recent_from = voices_.size() - kRecentVoices;
    std::size_t index = 0;
    std::erase_if(voices_, [&index, recent_from](const PlayedVoice& voice) {
        // The counter is captured by reference so that it survives copies of the predicate; with
        // 128 entries, indices 64 to 127 are recent.
        const bool recent = index++ >= recent_from;
        return !recent && (!voice.loop || voice.stopped);
    });
}

HeadlessAudio::PlayedVoice* HeadlessAudio::find(VoiceId id) {
    const auto found = std::lower_bound(
        voices_.begin(), voices_.end(), id,
        [](const PlayedVoice& voice, VoiceId wanted) { return voice.id < wanted; });
    // For a forgotten id the search lands on a later voice, hence the equality check.
    return found != voices_.end() && found->id == id ? &*found : nullptr;
}

void HeadlessAudio::change(VoiceId id, float volume, float pitch) {
    if (PlayedVoice* voice = find(id)) {
        voice->volume = volume;
        voice->pitch = pitch;
    }
}

void HeadlessAudio::stop(VoiceId id) {
    if (PlayedVoice* voice = find(id)) {
        voice->stopped = true;
    }
}

std::vector<std::string> HeadlessAudio::clips_started() const {
    std::vector<std::string> names;
    names.reserve(voices_.size());
    for (const PlayedVoice& voice : voices_) {
        names.push_back(voice.clip);
    }
    return names;
}

} // namespace engine
