// The headless audio back end's record of voices.
#include "engine/audio/headless_audio.h"

namespace engine {

VoiceId HeadlessAudio::start(const Voice& voice) {
    PlayedVoice played;
    played.id = ++next_id_;
    played.clip = voice.clip != nullptr ? voice.clip->name : std::string();
    played.group = voice.group != nullptr ? voice.group->name() : std::string();
    played.volume = voice.volume;
    played.pitch = voice.pitch;
    played.loop = voice.loop;
    played.one_shot = voice.one_shot;
    voices_.push_back(std::move(played));
    return voices_.back().id;
}

HeadlessAudio::PlayedVoice* HeadlessAudio::find(VoiceId id) {
    for (PlayedVoice& voice : voices_) {
        if (voice.id == id) {
            return &voice;
        }
    }
    return nullptr;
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
