// An animator controller: the clips one kind of node can play, the clip it starts with, and the
// transitions between them. Authored as data; many animators share one controller.
#pragma once

#include "engine/animation/animation_clip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A move to clip `to`, taken at the start of an animator step when its condition holds:
//   a trigger: the trigger is set (taking the transition consumes it; the clip restarts even if
//              it is already playing);
//   a flag:    the flag has `flag_value` and `to` is not already playing.
// `from` limits it to one playing clip; without it, it applies whatever plays.
struct AnimatorTransition {
    std::optional<std::string> from;
    std::string to;
    std::optional<std::string> trigger;
    std::optional<std::string> flag;
    bool flag_value = true;
};

struct AnimatorController {
    std::string name;
    std::string entry; // the clip played when the animator starts or restarts
    std::vector<AnimationClip> clips;
    std::vector<AnimatorTransition> transitions; // checked in this order

    // The first clip with this name, or none.
    const AnimationClip* find_clip(std::string_view clip) const {
        for (const AnimationClip& candidate : clips) {
            if (candidate.name == clip) {
                return &candidate;
            }
        }
        return nullptr;
    }
};

} // namespace engine
