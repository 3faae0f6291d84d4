// The audio manager: set-up of the players, play and stop by name, group volumes, the music at
// the game scene's load, and the volume fades.
#include "game/ui/audio_manager.h"

#include "engine/audio/audio_player.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/routine_host.h"

#include <cmath>
#include <functional>

namespace {

// The remaining time of a fade is compared with this tolerance, so that the tenths taken off a
// whole second do not leave a sliver of rounding error that would add an eleventh step.
constexpr float kFadeTolerance = 1e-4f;
// The wait between steps, in the scheduler's own (double) time: a float tenth is a hair longer
// than a tenth and would make each wait one frame longer than it should be.
constexpr double kFadeWait = 0.1;

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

// Sits on the container and tells the manager when the container is destroyed with its scene.
class AudioManager::ContainerWatch : public engine::Component {
public:
    explicit ContainerWatch(AudioManager* manager) : manager(manager) {}
    AudioManager* manager;

protected:
    void on_destroyed() override {
        // The pointer is null once the manager has let go of this container, by taking a new sound
        // table or by being destroyed itself.
        if (manager != nullptr) {
            manager->ForgetPlayers();
        }
    }
};

// Music and Effects pass their name a second time, and the two volume setters address the mixer by
// that same name. Others is given no such name, and neither setter touches it.
AudioManager::AudioManager(engine::Engine& engine) : SingletonAsset(engine) {
    mixer.add_group(std::string(GroupName(Sound::SoundGroup::Others)));
    mixer.add_group(std::string(GroupName(Sound::SoundGroup::Music)),
                    std::string(GroupName(Sound::SoundGroup::Music)));
    mixer.add_group(std::string(GroupName(Sound::SoundGroup::Effects)),
                    std::string(GroupName(Sound::SoundGroup::Effects)));
}

// Running fades hold this manager and write `isFading` when they end, so they are stopped while
// its members still exist. The camera may outlive the manager, so its watch is detached too.
AudioManager::~AudioManager() {
    for (engine::RoutineHandle handle : routines_) {
        engine().routines().stop(handle);
    }
    if (watch_ != nullptr) {
        watch_->manager = nullptr;
    }
}

// Old players are stopped first, because only the old table points to them. Clearing the container
// makes the next `SetUp` add players for the new table, and the new generation ends a fade still
// running on the old one.
void AudioManager::SetSounds(std::vector<Sound> table) {
    for (Sound& sound : sounds) {
        if (sound.source != nullptr) {
            sound.source->stop();
        }
    }
    if (watch_ != nullptr) {
        // A watch left attached would, when the old camera goes, make the manager forget players
        // that by then belong to the new table.
        watch_->manager = nullptr;
        watch_ = nullptr;
    }
    audioSourcesContainer = nullptr;
    ++playersGeneration_;
    sounds = std::move(table);
    for (Sound& sound : sounds) {
        sound.source = nullptr;
    }
}

std::shared_ptr<const engine::AudioMixerGroup>
AudioManager::MixerGroup(Sound::SoundGroup group) const {
    return mixer.find_group(GroupName(group));
}

void AudioManager::onAwake() {
    isFading = false;
    // The result is ignored: without a camera nothing is built yet, and `Play` and `Stop` try
    // again on each call.
    SetUp();
}

void AudioManager::onStart() {
    sceneLoaded_ = engine().scenes().on_scene_loaded.connect(
        [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void AudioManager::OnSceneLoaded(const engine::Scene& scene) {
    if (scene.name() != kGameScene) {
        return;
    }
    // Volumes are set before the music starts, so its first moment is not heard at an earlier
    // level. Without a `readVolumes` callback the defaults of `Volumes` apply.
    const Volumes volumes = readVolumes ? readVolumes() : Volumes{};
    SetVolumeEffects(volumes.effects);
    SetVolumeMusic(volumes.music);
    Play(kMusic);
}

// Searches the active scene depth first and returns the first match. An inactive or dying node is
// skipped with its whole subtree, so players are not put on a camera that is about to go.
engine::Node* AudioManager::FindMainCamera() const {
    const engine::Scene* scene = engine().scenes().active_scene();
    if (scene == nullptr) {
        return nullptr;
    }
    std::function<engine::Node*(engine::Node&)> search = [&](engine::Node& node) -> engine::Node* {
        if (!node.active_self() || node.is_destroy_pending()) {
            return nullptr;
        }
        if (node.name() == kMainCamera) {
            return &node;
        }
        for (const auto& child : node.children()) {
            if (engine::Node* found = search(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& root : scene->roots()) {
        if (engine::Node* found = search(*root)) {
            return found;
        }
    }
    return nullptr;
}

// Builds the players once per camera and returns true at once while they exist. False means there
// is no usable camera, and then nothing has been changed.
bool AudioManager::SetUp() {
    if (audioSourcesContainer != nullptr) {
        return true;
    }
    engine::Node* camera = FindMainCamera();
    if (camera == nullptr) {
        return false;
    }
    audioSourcesContainer = camera;
    // The watch sits on the same node as the players, so the manager drops its pointers to them
    // when that node is destroyed.
    watch_ = &camera->add_component<ContainerWatch>(this);
    ++playersGeneration_;
    for (Sound& sound : sounds) {
        auto& player = camera->add_component<engine::AudioPlayer>();
        sound.source = &player;
        // Only the log entry marks a missing first clip; the sound still gets its player, and the
        // remaining sounds are set up as usual.
        if (sound.clips.empty() || sound.clips.front() == nullptr) {
            engine().log().error("El sonido " + Quoted(sound.clipName) +
                                 " no tiene clips de audio.");
        } else {
            player.set_clip(sound.clips.front());
        }
        player.set_volume(sound.gain);
        player.set_pitch(sound.pitch);
        player.set_loop(sound.loop);
        player.set_output_group(MixerGroup(sound.group));
    }
    return true;
}

// Clears every pointer into the destroyed node, the watch included. With the container null, the
// next `Play` or `Stop` builds new players on whichever camera is then active.
void AudioManager::ForgetPlayers() {
    audioSourcesContainer = nullptr;
    watch_ = nullptr;
    ++playersGeneration_;
    for (Sound& sound : sounds) {
        sound.source = nullptr;
    }
}

// The first entry wins when names repeat. The result points into `sounds`, so it must not be kept
// across `SetSounds` or a routine's wait.
Sound* AudioManager::Find(std::string_view clipName) {
    for (Sound& sound : sounds) {
        if (sound.clipName == clipName) {
            return &sound;
        }
    }
    return nullptr;
}

void AudioManager::Play(std::string_view clipName) {
    if (!SetUp()) {
        return;
    }
    Sound* sound = Find(clipName);
    if (sound == nullptr) {
        engine().log().error("No se encuentra el sonido " + Quoted(clipName) +
                             " en el AudioManager.");
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip;
    if (!sound->clips.empty()) {
        const int count = static_cast<int>(sound->clips.size());
        // One of the sound's clips is drawn at random for each call. A null entry can be drawn as
        // well; then the error below is logged and nothing plays, even if the other clips are
        // present.
        clip = sound->clips[static_cast<std::size_t>(engine().random().range(0, count))];
    }
    if (clip == nullptr) {
        engine().log().error("El sonido " + Quoted(clipName) + " tiene un clip vacío.");
        return;
    }
    if (sound->source == nullptr) {
        return;
    }
    // An overlapping sound is layered over what the player is already playing. Otherwise the clip
    // is replaced and started from its beginning. Neither path resets the volume, so a faded sound
    // stays at its faded level.
    if (sound->canThisSoundOverlap) {
        sound->source->play_one_shot(clip);
    } else {
        sound->source->set_clip(clip);
        sound->source->play();
    }
}

void AudioManager::Stop(std::string_view clipName) {
    if (!SetUp()) {
        return;
    }
    Sound* sound = Find(clipName);
    if (sound == nullptr) {
        engine().log().error("No se encuentra el sonido " + Quoted(clipName) +
                             " en el AudioManager.");
        return;
    }
    if (sound->source != nullptr) {
        sound->source->stop();
    }
}

void AudioManager::SetVolumeMusic(float volume) {
    // The mixer takes decibels while callers pass a linear factor: 1 becomes 0 dB, which leaves
    // the level unchanged.
    mixer.set_float(GroupName(Sound::SoundGroup::Music), engine::linear_to_decibels(volume));
}

void AudioManager::SetVolumeEffects(float volume) {
    mixer.set_float(GroupName(Sound::SoundGroup::Effects), engine::linear_to_decibels(volume));
}

// Rounds to one decimal, with exact halves going to the even tenth: 0.25 gives 2.5 tenths and
// becomes 0.2, while 0.75 gives 7.5 and becomes 0.8.
float AudioManager::RoundToTenth(float volume) {
    const float tenths = volume * 10.0f;
    float whole = std::floor(tenths);
    const float rest = tenths - whole;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) {
        whole += 1.0f;
    }
    return whole / 10.0f;
}

void AudioManager::FadeOutVolume(std::string_view clipName, float duration,
                                 float fadeOutPercentage) {
    Sound* sound = Find(clipName);
    if (sound == nullptr || sound->source == nullptr) {
        return;
    }
    if (sound->source->volume() == 0.0f) {
        engine().log().warning(
            "Se está llamando un FadeOutVolumen con el volumen del clip ya al mínimo!");
        return;
    }
    if (isFading) {
        return;
    }
    // The percentage is taken of the sound's gain, not of its current volume, and is negated to
    // lower it. The fade gets an index because a pointer into the table would dangle after
    // `SetSounds`.
    StartFade(static_cast<std::size_t>(sound - sounds.data()), duration, -fadeOutPercentage);
}

void AudioManager::FadeInVolume(std::string_view clipName, float duration, float fadeInPercentage) {
    Sound* sound = Find(clipName);
    if (sound == nullptr || sound->source == nullptr) {
        return;
    }
    // A sound already at its gain has nothing to regain. `isFading` is shared by all sounds, so a
    // fade on one also turns away a fade on another.
    if (sound->source->volume() >= sound->gain || isFading) {
        return;
    }
    StartFade(static_cast<std::size_t>(sound - sounds.data()), duration, fadeInPercentage);
}

void AudioManager::FadeOutFadeIn(std::string_view clipName, float duration, float fadePercentage) {
    RoutineHost* host = RoutineHost::Instance();
    if (host == nullptr) {
        engine().log().error("No routine host: the volume of " + Quoted(clipName) +
                             " cannot be faded.");
        return;
    }
    // The name is copied into a string because the routine reads it again after its wait, when the
    // caller's view may no longer be valid.
    Keep(host->StartRoutine(FadeOutFadeInRoutine(std::string(clipName), duration, fadePercentage)));
}

void AudioManager::StartFade(std::size_t index, float duration, float magnitude) {
    RoutineHost* host = RoutineHost::Instance();
    if (host == nullptr) {
        engine().log().error("No routine host: the volume of " + Quoted(sounds[index].clipName) +
                             " cannot be faded.");
        return;
    }
    // Set only once a host is known, since the fade's own exit is what clears it; set earlier, a
    // missing host would block later fades.
    isFading = true;
    Keep(host->StartRoutine(
        VolumeFade(index, playersGeneration_, sounds[index].gain, duration, magnitude)));
}

// Finished handles are dropped on each call so the list does not grow. What remains is what the
// destructor has to stop.
void AudioManager::Keep(engine::RoutineHandle handle) {
    std::erase_if(routines_, [this](engine::RoutineHandle kept) {
        return !engine().routines().is_running(kept);
    });
    if (handle) {
        routines_.push_back(handle);
    }
}

// A changed generation means the players were rebuilt or forgotten since the fade began, so the
// same index could now name another sound's player.
engine::AudioPlayer* AudioManager::FadingPlayer(std::size_t index, std::uint64_t generation) const {
    if (generation != playersGeneration_ || index >= sounds.size()) {
        return nullptr;
    }
    return sounds[index].source;
}

engine::Routine AudioManager::VolumeFade(std::size_t index, std::uint64_t generation, float gain,
                                         float duration, float magnitude) {
    // However the fade ends (also stopped with its host), the next one may run.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{isFading};
    float remaining = duration;
    // Spreads the percentage of the gain evenly over the steps. With tenth-second steps, gain 0.8,
    // duration 1 and magnitude -50, each of ten steps adds -0.04, taking 0.8 down to 0.4. A
    // duration of zero skips the loop and only rounds the volume.
    const float step =
        duration > 0.0f ? magnitude * (gain / (duration / kFadeStep)) / 100.0f : 0.0f;
    while (remaining > kFadeTolerance) {
        // Looked up again after each wait, because the scene or the table may have changed in the
        // meantime.
        engine::AudioPlayer* player = FadingPlayer(index, generation);
        if (player == nullptr) {
            break; // the player went with its scene
        }
        remaining -= kFadeStep;
        player->set_volume(player->volume() + step);
        co_await engine::wait_seconds(kFadeWait);
    }
    if (engine::AudioPlayer* player = FadingPlayer(index, generation)) {
        // Removes the rounding error gathered by the repeated additions.
        player->set_volume(RoundToTenth(player->volume()));
    }
}

engine::Routine AudioManager::FadeOutFadeInRoutine(std::string clipName, float duration,
                                                   float fadePercentage) {
    FadeOutVolume(clipName, 1.0f, fadePercentage);
    // `duration` counts from the start of the one-second fade-out and has to outlast it, because
    // `FadeInVolume` does nothing while `isFading` is still set.
    co_await engine::wait_seconds(duration);
    // The fade-in clears the fading flag itself when it ends; clearing it here would let a
    // second fade run alongside it.
    FadeInVolume(clipName, 1.0f, fadePercentage);
}
