// Lets buttons and animation events play a sound by name without knowing the audio manager.
#pragma once

#include "engine/scene/component.h"

#include <string_view>

class AudioDummy : public engine::Component {
public:
    // Plays through the audio manager when there is one and the name is not empty.
    void PlayAudio(std::string_view clipName);
};
