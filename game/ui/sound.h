// One named sound of the game's table: the clips it picks from, the mixer group it plays
// through, its volume, pitch and loop, and whether plays overlap. `AudioManager` plays sounds by
// `clipName` and gives each its own player (`source`) on the scene's main camera.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Sound {
public:
    // Also the names of the mixer groups, and for Music and Effects of their volume parameters.
    enum class SoundGroup { Others = 0, Music = 1, Effects = 2 };

    std::string clipName = "default";
    SoundGroup group = SoundGroup::Others;
    // One is picked at random on each play; an entry may be missing (none).
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    // The volume the player starts with, and the reference of fades.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // True: each play is fired as an extra one-shot over what the player plays. False: each
    // play replaces the player's clip and restarts it.
    bool canThisSoundOverlap = false;
    // The sound's own player, made by the manager at set-up; none before, and again once the
    // scene that carried it is gone.
    engine::AudioPlayer* source = nullptr;
};

// "Others", "Music" or "Effects".
std::string_view GroupName(Sound::SoundGroup group);
// The group of that exact name, or none.
std::optional<Sound::SoundGroup> ParseSoundGroup(std::string_view name);
