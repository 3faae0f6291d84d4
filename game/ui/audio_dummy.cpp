// Playing by name from controls and animations.
#include "game/ui/audio_dummy.h"

#include "game/ui/audio_manager.h"

void AudioDummy::PlayAudio(std::string_view clipName) {
    if (clipName.empty()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(clipName);
    }
}
