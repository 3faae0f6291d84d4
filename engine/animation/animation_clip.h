// An animation clip: a named stretch of time with events that call operations of the node's
// components, and keyframed properties the front end draws (offset, scale, alpha). Clips are
// authored as data (assets/content/animations.json) and shared by every animator that plays them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// An operation called when playback reaches `time` (seconds from the start of the clip).
struct AnimationEvent {
    double time = 0.0;
    std::string operation;
};

// The properties a clip can animate. Offsets are in the node's units, added to its position;
// scale multiplies the node's scale; alpha multiplies its opacity.
enum class AnimatedProperty { OffsetX, OffsetY, Scale, Alpha };

struct Keyframe {
    double time = 0.0;
    float value = 0.0f;
};

// Keyframes of one property, in increasing time; values between keys are interpolated linearly,
// and the first and last values hold before and after them.
struct PropertyTrack {
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;

    float sample(double time) const;
};

// What the front end applies to a node at one moment of its clip.
struct AnimatedPose {
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;

    friend bool operator==(const AnimatedPose&, const AnimatedPose&) = default;
};

struct AnimationClip {
    std::string name;
    double length = 1.0; // seconds, above zero
    bool loop = false;
    // The clip that follows when a clip that does not loop ends; none: it holds its last frame.
    std::optional<std::string> next;
    // A float parameter (0..1) that says where in the clip playback starts, so that many nodes
    // playing the same loop are out of step.
    std::optional<std::string> start_parameter;
    std::vector<AnimationEvent> events; // in time order
    std::vector<PropertyTrack> tracks;  // at most one per property

    // The pose at `time` seconds into the clip: each track's value, the rest at rest.
    AnimatedPose pose_at(double time) const;
};

} // namespace engine
