// The self-removing one-off sound.
#include "game/ui/audio_element.h"

#include "engine/scene/node.h"

// Looks for a player already on the node before adding one, then keeps the pointer, so calls
// before or after creation all share one player.
engine::AudioPlayer& AudioElement::Player() {
    if (audioSource == nullptr) {
        audioSource = node().get_component<engine::AudioPlayer>();
    }
    if (audioSource == nullptr) {
        audioSource = &node().add_component<engine::AudioPlayer>();
    }
    return *audioSource;
}

void AudioElement::SetAudioElementAndPlay(std::shared_ptr<const engine::AudioClip> clip,
                                          float volume, float pitch, bool loop,
                                          std::shared_ptr<const engine::AudioMixerGroup> group) {
    engine::AudioPlayer& player = Player();
    player.set_clip(std::move(clip));
    player.set_volume(volume);
    player.set_pitch(pitch);
    player.set_loop(loop);
    player.set_output_group(std::move(group));
    player.play();
}

void AudioElement::on_frame(double /*dt*/) {
    // A looping sound keeps its node until something stops the player. A node whose player was not
    // started goes on its first frame.
    if (!Player().is_playing() && !node().is_destroy_pending()) {
        node().destroy();
    }
}
