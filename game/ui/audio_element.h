// A one-off sound that cleans up after itself: the node carries its own player, is configured
// and started with `SetAudioElementAndPlay`, and destroys itself on the first frame on which
// its player no longer plays.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/component.h"

#include <memory>

class AudioElement : public engine::Component {
public:
    void SetAudioElementAndPlay(std::shared_ptr<const engine::AudioClip> clip, float volume,
                                float pitch, bool loop,
                                std::shared_ptr<const engine::AudioMixerGroup> group);
    // The node's player (added when the node has none).
    engine::AudioPlayer& Player();

protected:
    void on_created() override { Player(); }
    void on_frame(double dt) override;

private:
    engine::AudioPlayer* audioSource = nullptr;
};
