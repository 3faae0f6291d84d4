// The scene tree: the loaded scene, the scene of nodes kept across scene changes, the scenes that
// can be loaded by name or index, and the propagation of every component hook (the order is
// written down in component.h). Changes requested during a frame (destroying nodes, loading a
// scene) take effect at the end of the frame.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Engine;

class SceneTree {
public:
    explicit SceneTree(Engine& engine);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Engine& engine() const { return engine_; }

    // Scenes ---------------------------------------------------------------------------------
    // Makes a scene loadable by name; its index is the order of registration.
    void register_scene(std::string name, std::function<void(Scene&)> build);
    // Replaces the loaded scene with the named one at the end of this frame. False (and nothing
    // changes) when no scene has that name.
    bool load_scene(std::string_view name);
    bool load_scene(std::size_t index);
    // The loaded scene (none before the first load).
    Scene* active_scene() const { return active_.get(); }
    // Raised when a scene has been loaded and built, every component of it created.
    Event<Scene&> on_scene_loaded;
    // The scene of nodes kept across scene changes.
    Scene& kept_scene() { return *kept_; }
    // Keeps `node`'s root (and all below it) across scene changes.
    void keep_across_scenes(Node& node);

    // Queries --------------------------------------------------------------------------------
    // The first active node with this name, kept scene first, depth first; or none.
    Node* find(std::string_view name) const;
    // Every component of type T on active nodes, in tree order.
    template <typename T> std::vector<T*> find_components() const {
        std::vector<T*> found;
        for_each_active_component([&](Component& component) {
            if (auto* typed = dynamic_cast<T*>(&component)) {
                found.push_back(typed);
            }
        });
        return found;
    }
    void for_each_node(const std::function<void(Node&)>& visit) const;
    // The scene's main camera (camera.h), from the cameras the tree holds: no walk of the tree.
    Camera* main_camera() const;
    // How many times the whole tree has been walked: a node search, a visit of every node, a
    // rebuild of the live components. The tree keeps its live components in tree order as they
    // come and go, and rebuilds them only after a node moved or a scene loaded, so a frame that
    // moves nothing walks nothing.
    std::uint64_t full_walks() const { return full_walks_; }
    // How many frame and late steps the tree has called. A component whose step is the base's
    // is called once and then left out of that step.
    std::uint64_t step_calls() const { return step_calls_; }
    // How many times a step list or the components due to start were taken again from the live
    // ones: only after a component with that step (or waiting for its start) joined or left them.
    std::uint64_t live_scans() const { return live_scans_; }
    // Moves whenever a component joins or leaves the live ones (it was enabled or disabled, its
    // node was activated, deactivated or removed, a scene loaded) and whenever a node moved in
    // the tree: what keeps components found in the tree takes them again after it moved.
    std::uint64_t live_version() const { return live_version_; }
    // How many times a step list followed a component that joined or left the live list in
    // place instead of being taken again: between the steps (in the routines, at the end of the
    // frame), while it was up to date.
    std::uint64_t in_place_updates() const { return in_place_updates_; }
    // Moves whenever a node's transform may have been written (any writing access to it), its
    // active flag changed or it moved in the tree: while it stands still, every world place and
    // every node's activity in the hierarchy are what they were.
    std::uint64_t transform_version() const { return transform_version_; }
    void note_transform_change() { ++transform_version_; }

    // Building: components added while a build scope is open are created when the outermost
    // scope closes, so that on_created sees the whole subtree.
    class BuildScope {
    public:
        explicit BuildScope(SceneTree& tree) : tree_(tree) { ++tree_.building_; }
        ~BuildScope() { tree_.end_build(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        SceneTree& tree_;
    };

    // Frame steps, called by the engine -----------------------------------------------------
    void run_starts_and_frames(double dt);
    void run_late_steps(double dt);
    void run_paused(bool paused);
    void run_focused(bool focused);
    void run_quitting();
    // Removes the nodes destroyed so far this frame (their components are disabled, then told
    // they are destroyed).
    void remove_destroyed_nodes();
    // Removes the nodes destroyed this frame, then performs a requested scene load.
    void finish_frame();
    // Destroys every scene (the engine's shutdown): every component is disabled and destroyed.
    void unload_everything();

private:
    friend class Node;
    friend class Component;

    struct SceneEntry {
        std::string name;
        std::function<void(Scene&)> build;
    };

    void end_build();
    void component_attached(Component& component);
    // Brings a component's created/enabled state in line with its flags and its node.
    void refresh(Component& component);
    void refresh_subtree(Node& node);
    void node_destroyed(Node& node);
    void tear_down(Node& node);
    void detach(Node& node);
    void perform_scene_load();
    void for_each_active_component(const std::function<void(Component&)>& visit) const;
    // The live components in tree order.
    const std::vector<Component*>& live_components() const;
    // A component became live or stopped being live: it joins or leaves the kept list.
    void live_changed(Component& component);
    // Where `component` is in the live list (its end when it is not there).
    std::vector<Component*>::iterator find_live(const Component* component);
    // The last live component before `component` in tree order (its own node's earlier
    // components, then back through the tree), or none.
    Component* live_before(const Component& component) const;
    // A node moved: the kept list is rebuilt when next needed.
    void order_changed() {
        ++live_version_;
        live_stale_ = true;
        needs_moved(kEveryNeed);
    }
    // The live components whose `step` is their own (not the base's), taken again from the live
    // list when a component with that step joined or left it since they were last taken.
    struct StepList {
        static constexpr std::uint64_t kStale = ~std::uint64_t{0};
        std::vector<Component*> components;
        std::uint64_t version = kStale; // of their need (version_of) when they were taken
    };
    void take_steppers(StepList& list, std::uint8_t need);
    // An up-to-date list with `need` loses `component`, or gains the live component at `index`
    // in tree order; either stays up to date (or is left to be taken again).
    void follow_leave(StepList& list, std::uint8_t need, const Component& component);
    void follow_join(StepList& list, std::uint8_t need, std::size_t index);
    // Set while the frame or late steps run: the step lists are not changed under their walk.
    struct StepGuard {
        explicit StepGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~StepGuard() { flag_ = was_; }
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;

    private:
        bool& flag_;
        bool was_;
    };
    bool stepping_ = false;
    std::uint64_t in_place_updates_ = 0;
    // Calls `take` with the index of each live component that has `need`, in tree order. The
    // needs are read eight at a time: most live components (the interface's) need nothing.
    template <typename Take> void for_each_needing(std::uint8_t need, Take take) const;

    Engine& engine_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> active_;
    std::vector<SceneEntry> scenes_;
    std::optional<std::size_t> pending_load_;
    int building_ = 0;
    std::vector<Component*> pending_creation_;
    std::vector<Node*> pending_destroy_;
    std::vector<Camera*> cameras_; // every camera attached and not yet destroyed
    mutable std::vector<Component*> live_;
    // Beside each live component, what the frame steps still need of it (the bits below), so
    // that the step lists are taken from two plain arrays without visiting the components.
    static constexpr std::uint8_t kNeedsStart = 1;
    static constexpr std::uint8_t kHasFrameStep = 2;
    static constexpr std::uint8_t kHasLateStep = 4;
    static constexpr std::uint8_t kEveryNeed = kNeedsStart | kHasFrameStep | kHasLateStep;
    std::uint8_t needs_of(const Component& component) const;
    // The steps each kind of component turned out not to have (kHasFrameStep, kHasLateStep): a
    // new one of a kind met before joins no list it would only leave again.
    // Keyed by the kind's type_info itself: its address is hashed, not its name (a kind that
    // had two would only be learnt twice).
    mutable std::unordered_map<const std::type_info*, std::uint8_t> steps_unused_by_kind_;
    // A component was started or found to have no step of its own.
    void needs_changed(const Component& component);
    mutable std::vector<std::uint8_t> live_needs_;
    std::size_t last_change_ = 0; // where the live list last gained or lost a component
    mutable bool live_stale_ = true;
    // One version for each need (the bits above): it moves whenever a live component with that
    // need joins or leaves the live list, and when the list is rebuilt. The step lists and the
    // starts follow their own, so that effects coming and going without a late step of their
    // own leave the late steppers as they were, and ending ones start nothing.
    mutable std::uint64_t need_versions_[3] = {0, 0, 0};
    std::uint64_t version_of(std::uint8_t need) const {
        return need_versions_[need == kNeedsStart ? 0 : need == kHasFrameStep ? 1 : 2];
    }
    void needs_moved(std::uint8_t needs) const {
        for (std::size_t bit = 0; bit < 3; ++bit) {
            if ((needs & (1U << bit)) != 0) {
                ++need_versions_[bit];
            }
        }
    }
    std::uint64_t started_version_ = StepList::kStale; // of kNeedsStart at the last starts
    std::vector<Component*> starting_; // the live components the starts of a frame go through
    StepList framing_;                 // the live components with a frame step
    StepList late_stepping_;           // the live components with a late step
    mutable std::uint64_t full_walks_ = 0;
    std::uint64_t step_calls_ = 0;
    std::uint64_t live_scans_ = 0;
    std::uint64_t live_version_ = 0;
    std::uint64_t transform_version_ = 0;
};

} // namespace engine
