// The game's audio: the table of named sounds, each with its own player on the scene's main
// camera, played and stopped by name; the music and effects volumes of the options as mixer
// decibels; the music started whenever the scene "Game" has loaded; and fades of one sound's
// volume run as routines on the routine host, one at a time. The log lines are the team's
// Spanish ones.
//
// Players are built lazily on the main camera (the first active node named "Main Camera" in the
// loaded scene) and vanish with that scene; the next Play or Stop builds them on the new one.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/core/singleton_asset.h"
#include "game/ui/sound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioManager : public SingletonAsset<AudioManager> {
public:
    explicit AudioManager(engine::Engine& engine);
    ~AudioManager() override;

    // The scene whose loading starts the music, and the sound it starts.
    static constexpr std::string_view kGameScene = "Game";
    static constexpr std::string_view kMusic = "Music";
    // The node that carries the players.
    static constexpr std::string_view kMainCamera = "Main Camera";
    // A fade moves the volume once per tenth of a second of game time.
    static constexpr float kFadeStep = 0.1f;

    // The music and effects volumes chosen in the options (0..1).
    struct Volumes {
        float music = 1.0f;
        float effects = 1.0f;
    };
    // Where the volumes applied when "Game" loads come from; the options manager sets it. Unset,
    // both are 1, the options' own defaults.
    std::function<Volumes()> readVolumes;

    // Groups "Others", "Music" and "Effects"; the last two expose their volume parameters
    // "Music" and "Effects".
    engine::AudioMixer mixer;
    std::vector<Sound> sounds;
    engine::Node* audioSourcesContainer = nullptr;
    bool isFading = false;

    // Takes the assembled table; players built for an earlier table are stopped and left
    // unused, and the next Play or Stop builds new ones.
    void SetSounds(std::vector<Sound> table);
    // The mixer group a sound of `group` plays through.
    std::shared_ptr<const engine::AudioMixerGroup> MixerGroup(Sound::SoundGroup group) const;

    void Play(std::string_view clipName);
    void Stop(std::string_view clipName);
    // A linear volume in 0..1 as 20 * log10(volume) dB, -80 dB at 0.
    void SetVolumeMusic(float volume);
    void SetVolumeEffects(float volume);
    // Fade one sound's volume down or up by a percentage of its gain over `duration` seconds.
    void FadeOutVolume(std::string_view clipName, float duration, float fadeOutPercentage);
    void FadeInVolume(std::string_view clipName, float duration, float fadeInPercentage);
    // Down over one second, back up over one second `duration` seconds after the start.
    void FadeOutFadeIn(std::string_view clipName, float duration, float fadePercentage);

    // A volume at its nearest tenth; halfway between two goes to the even one.
    static float RoundToTenth(float volume);

    void onAwake() override;
    void onStart() override;

private:
    class ContainerWatch;

    // Builds the players on the main camera when they are not there; false: no main camera.
    bool SetUp();
    engine::Node* FindMainCamera() const;
    // The container has gone with its scene.
    void ForgetPlayers();
    Sound* Find(std::string_view clipName);
    void StartFade(std::size_t index, float duration, float magnitude);
    // The player a fade started on, while it still exists.
    engine::AudioPlayer* FadingPlayer(std::size_t index, std::uint64_t generation) const;
    engine::Routine VolumeFade(std::size_t index, std::uint64_t generation, float gain,
                               float duration, float magnitude);
    engine::Routine FadeOutFadeInRoutine(std::string clipName, float duration,
                                         float fadePercentage);
    void Keep(engine::RoutineHandle handle);
    void OnSceneLoaded(const engine::Scene& scene);

    ContainerWatch* watch_ = nullptr;
    std::uint64_t playersGeneration_ = 0; // changes whenever players are built or dropped
    std::vector<engine::RoutineHandle> routines_;
    engine::Connection sceneLoaded_;
};
