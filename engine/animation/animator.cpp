// The animator's playback: transitions, time, events.
#include "engine/animation/animator.h"

#include "engine/animation/animation_operations.h"
#include "engine/engine.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// Plays a controller's clips on a node. Each frame advance takes at most one transition, then
// spends the frame's time on the current clip, firing the events it passes and carrying what is
// left into the next pass or clip. Clips begin through start, which raises generation_;
// fire_events compares that number after each event to notice that the called operation switched
// or restarted the clip.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

// The trigger stays set until a transition uses it, reset_trigger removes it or restart clears
// them all.
void Animator::set_trigger(std::string_view name) {
    triggers_.emplace(name);
    transitions_due_ = true;
}

// Does not mark transitions as due: taking a trigger away cannot make one apply.
void Animator::reset_trigger(std::string_view name) {
    if (auto found = triggers_.find(name); found != triggers_.end()) {
        triggers_.erase(found);
    }
}

bool Animator::trigger_set(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

void Animator::set_flag(std::string_view name, bool value) {
    flags_.insert_or_assign(std::string(name), value);
    transitions_due_ = true;
}

bool Animator::flag(std::string_view name) const {
    const auto found = flags_.find(name);
    return found != flags_.end() && found->second;
}

// Floats decide no transition; start reads them, so a new value does not move a clip that is
// already playing.
void Animator::set_float(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float Animator::get_float(std::string_view name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

// At speed 0 time stands still, but advance still takes transitions.
void Animator::set_speed(double speed) {
    speed_ = speed > 0.0 ? speed : 0.0; // also turns NaN into 0
}

bool Animator::play(std::string_view clip) {
    const AnimationClip* found = controller_ ? controller_->find_clip(clip) : nullptr;
    if (found == nullptr) {
        return false;
    }
    start(*found, 0.0);
    return true;
}

// Triggers are cleared while flags and floats keep their values. The generation is raised here as
// well, so event firing stops even if the controller has no entry clip to start.
void Animator::restart() {
    triggers_.clear();
    clip_ = nullptr;
    transitions_due_ = true;
    time_ = 0.0;
    finished_ = false;
    ++generation_;
    if (controller_) {
        if (const AnimationClip* entry = controller_->find_clip(controller_->entry)) {
            start(*entry, 0.0);
        }
    }
}

std::string_view Animator::current_clip_name() const {
    return clip_ != nullptr ? std::string_view(clip_->name) : std::string_view();
}

double Animator::normalized_time() const {
    if (clip_ == nullptr) {
        return 0.0;
    }
    return clip_->length > 0.0 ? time_ / clip_->length : 1.0;
}

AnimatedPose Animator::pose() const {
    return clip_ != nullptr ? clip_->pose_at(time_) : AnimatedPose{};
}

void Animator::on_enabled() {
    restart();
}

void Animator::on_frame(double dt) {
    advance(dt);
}

void Animator::start(const AnimationClip& clip, double at) {
    clip_ = &clip;
    transitions_due_ = true;
    time_ = at;
    finished_ = false;
    ++generation_;
    if (clip.start_parameter) {
        // Where a loop starts: the fraction part of the parameter, so 1 starts at the beginning.
        const double fraction = static_cast<double>(get_float(*clip.start_parameter));
        // A parameter of 0.25 starts a 2-second clip at 0.5; -0.25 wraps to 0.75 and starts it at
        // 1.5. Infinity and NaN start at 0.
        const double wrapped = std::isfinite(fraction) ? fraction - std::floor(fraction) : 0.0;
        time_ = wrapped * clip.length;
    }
}

void Animator::take_transitions() {
    // Which transition applies depends only on the clip, the triggers and the flags: while none
    // of them changed since a look that took none, none applies.
    if (!controller_ || !transitions_due_) {
        return;
    }
    // Cleared before the look because start sets it again: after a transition is taken, the next
    // advance looks once more from the new clip.
    transitions_due_ = false;
    // List order is priority: the first transition that applies wins.
    for (const AnimatorTransition& transition : controller_->transitions) {
        if (transition.from && (clip_ == nullptr || clip_->name != *transition.from)) {
            continue;
        }
        const AnimationClip* target = controller_->find_clip(transition.to);
        if (target == nullptr) {
            continue; // the loader refuses such controllers; built-by-code ones may have them
        }
        if (transition.trigger) {
            const auto set = triggers_.find(*transition.trigger);
            if (set == triggers_.end()) {
                continue;
            }
            triggers_.erase(set);
            start(*target, 0.0);
            return;
        }
        // A flag stays on, so without the target test it would restart the same clip at every
        // look. A trigger is used up instead, and may restart the clip it is in.
        if (transition.flag && flag(*transition.flag) == transition.flag_value && clip_ != target) {
            start(*target, 0.0);
            return;
        }
    }
}

void Animator::advance(double dt) {
    if (!controller_) {
        return;
    }
    take_transitions();
    double step = dt * speed_;
    while (step > 0.0 && clip_ != nullptr && !finished_) {
        if (!(clip_->length > 0.0)) {
            // Only a clip built by code can be this short: it plays once, in no time.
            finished_ = fire_events(0.0, 0.0, true);
            return;
        }
        const double left_in_pass = clip_->length - time_;
        if (step < left_in_pass) {
            // On false, time_ already belongs to the clip an operation started, so it is left
            // alone and the rest of the step is dropped.
            if (fire_events(time_, time_ + step, false)) {
                time_ += step;
            }
            return;
        }
        if (!fire_events(time_, clip_->length, true)) {
            return;
        }
        // In a 1-second loop at 0.75, a step of 0.5 uses 0.25 to reach the end and plays the other
        // 0.25 from the start.
        step -= left_in_pass;
        if (clip_->loop) {
            // A new pass does not go through start, so the start parameter shifts only the first
            // one.
            time_ = 0.0;
        } else if (const AnimationClip* next =
                       clip_->next ? controller_->find_clip(*clip_->next) : nullptr) {
            start(*next, 0.0);
        } else {
            time_ = clip_->length;
            finished_ = true;
        }
    }
}

bool Animator::fire_events(double from, double to, bool through_end) {
    const AnimationClip* clip = clip_;
    const std::uint64_t generation = generation_;
    for (const AnimationEvent& event : clip->events) {
        // The end is left out unless the clip's end is reached: a step from 0.4 to 0.5 leaves an
        // event at 0.5 to the next step, which begins there, so it fires once.
        const bool reached = through_end ? event.time <= to : event.time < to;
        if (event.time < from || !reached) {
            continue;
        }
        dispatch(event);
        if (generation_ != generation) {
            return false;
        }
    }
    return true;
}

void Animator::dispatch(const AnimationEvent& event) {
    // An operation may add components to the node: call the ones there now.
    std::vector<AnimationOperations*> receivers;
    for (const auto& component : node().components()) {
        if (auto* offers = dynamic_cast<AnimationOperations*>(component.get())) {
            receivers.push_back(offers);
        }
    }
    bool taken = false;
    for (AnimationOperations* receiver : receivers) {
        // The call stands before the "or" so that every receiver is called, even after one has
        // taken the event.
        taken = receiver->call_animation_operation(event.operation) || taken;
    }
    if (!taken) {
        // No operation ran in this case, so clip_ is still the clip the event belongs to.
        engine().log().warning("Animation event \"" + event.operation + "\" of clip \"" +
                               clip_->name + "\" on \"" + node().name() +
                               "\" has no operation to call");
    }
}

} // namespace engine
