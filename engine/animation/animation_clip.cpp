// Sampling a clip's keyframes.
#include "engine/animation/animation_clip.h"

namespace engine {

// Turns a time into property values: sample finds the first key later than the time and
// interpolates from the key before it, and pose_at does so for each track, leaving properties
// without a track at their AnimatedPose defaults.
float PropertyTrack::sample(double time) const {
    if (keys.empty()) {
        // This is 0 even for Scale and Alpha, whose rest value is 1.
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& before = keys[i - 1];
        const Keyframe& after = keys[i];
        if (time < after.time) {
            const double span = after.time - before.time;
            // Halfway from a key of value 2 to one of value 4, t is 0.5 and the result 3.
            const double t = span > 0.0 ? (time - before.time) / span : 1.0;
            return before.value + static_cast<float>(t) * (after.value - before.value);
        }
    }
    return keys.back().value;
}

AnimatedPose AnimationClip::pose_at(double time) const {
    AnimatedPose pose;
    for (const PropertyTrack& track : tracks) {
        const float value = track.sample(time);
        switch (track.property) {
        case AnimatedProperty::OffsetX:
            pose.offset_x = value;
            break;
        case AnimatedProperty::OffsetY:
            pose.offset_y = value;
            break;
        case AnimatedProperty::Scale:
            pose.scale = value;
            break;
        case AnimatedProperty::Alpha:
            pose.alpha = value;
            break;
        }
    }
    return pose;
}

} // namespace engine
