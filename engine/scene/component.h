// A component: behaviour attached to a node. The scene tree calls its hooks in this order:
//   on_created   once, when its node is first active in the hierarchy (after the whole subtree
//                being built exists)
//   on_enabled   after on_created, and each time it becomes enabled and active again
//   on_started   once, before its first frame step while enabled and active
//   on_frame     every frame, while enabled and active
//   on_late_step every frame after all frame steps and routines
//   on_disabled  when it stops being enabled and active (also before it is destroyed)
//   on_destroyed once, at the end of the frame in which its node was destroyed
// and, while enabled and active, on_paused / on_focused / on_quitting for the application.
#pragma once

#include "engine/routine/routine.h"

namespace engine {

class Engine;
class Node;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its node active in the hierarchy.
    bool is_active_and_enabled() const;

    // Starts a routine hosted by this component: it stops with the component.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

protected:
    Component() = default;

    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_started() {}
    // The base steps do nothing but note that this kind of component has no step of its own, so
    // that the tree stops calling them.
    virtual void on_frame(double /*dt*/) { frame_step_unused_ = true; }
    virtual void on_late_step(double /*dt*/) { late_step_unused_ = true; }
    virtual void on_disabled() {}
    virtual void on_destroyed() {}
    virtual void on_paused(bool /*paused*/) {}
    virtual void on_focused(bool /*focused*/) {}
    virtual void on_quitting() {}

private:
    friend class Camera;
    friend class Node;
    friend class SceneTree;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false; // on_enabled was called and on_disabled not yet
    bool destroyed_ = false;
    bool frame_step_unused_ = false; // on_frame is the base's: the tree skips it
    bool late_step_unused_ = false;  // on_late_step is the base's: the tree skips it
    // Set by the camera itself: the tree keeps its cameras without casting every component that
    // comes and goes (the gold effects, many a second).
    bool camera_ = false;
};

} // namespace engine
