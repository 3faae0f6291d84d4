// The animator: a component that plays the clips of its controller on its node.
//
// Each frame step it first takes the first transition whose condition holds (triggers, flags), then
// moves the playing clip on by the frame time × its playback speed and calls the clip's events.
// An event fires exactly once per pass of the clip, when playback reaches its time: a step that
// crosses several events fires them all, in time order, and one that runs past the end of the
// clip finishes the pass (events at the very end included) and carries on into the next pass,
// the next clip, or holds the last frame. Speed 0 pauses playback; transitions are still taken.
// Events call the operations that the node's components offer (animation_operations.h), also on
// disabled components; an event that no component takes is logged as a warning.
//
// Enabling the animator (its creation, or its node shown again) restarts it at the entry clip
// with no trigger set; flags and floats keep their values.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Component {
public:
    // None: the animator plays nothing (the node's kind has no animations yet).
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters --------------------------------------------------------------------------
    // A trigger stays set until a transition takes it or it is reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool trigger_set(std::string_view name) const;
    // Flags and floats read as false and 0 until set.
    void set_flag(std::string_view name, bool value);
    bool flag(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    // Playback speed; negative or not-a-number values count as 0.
    void set_speed(double speed);
    double speed() const { return speed_; }

    // Playback ----------------------------------------------------------------------------
    // Starts the named clip from its beginning now; false (and nothing changes) when the
    // controller has no clip of that name.
    bool play(std::string_view clip);
    // Starts the entry clip again and clears every trigger.
    void restart();
    // Moves playback on by `dt` seconds of game time (called by each frame step).
    void advance(double dt);

    // What the front end draws ------------------------------------------------------------
    // The playing clip, or none.
    const AnimationClip* current_clip() const { return clip_; }
    // Its name, or "" when nothing plays.
    std::string_view current_clip_name() const;
    // Seconds into the current pass of the clip, and the same as a fraction of its length.
    double clip_time() const { return time_; }
    double normalized_time() const;
    // A clip that does not loop and has no next clip has reached its end and holds it.
    bool finished() const { return finished_; }
    // The animated properties at the current moment.
    AnimatedPose pose() const;

protected:
    void on_enabled() override;
    void on_frame(double dt) override;

private:
    void start(const AnimationClip& clip, double at);
    void take_transitions();
    // Calls the events in [from, to), or [from, to] when `through_end`; false when an event
    // started another clip (the rest of this pass is then dropped).
    bool fire_events(double from, double to, bool through_end);
    void dispatch(const AnimationEvent& event);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    double time_ = 0.0;
    bool finished_ = false;
    double speed_ = 1.0;
    std::uint64_t generation_ = 0; // counts clip starts, to notice one made by an event
    bool transitions_due_ = true;  // the clip, a trigger or a flag changed since the last look
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> flags_;
    std::map<std::string, float, std::less<>> floats_;
};

} // namespace engine
