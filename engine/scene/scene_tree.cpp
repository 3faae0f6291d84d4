// The scene tree and the propagation of component hooks.
#include "engine/scene/scene_tree.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr const char* kept_scene_name = "KeptAcrossScenes";

const std::vector<std::unique_ptr<Node>>& siblings_of(const Node& node) {
    return node.parent() != nullptr ? node.parent()->children() : node.scene()->roots();
}

// Searches from the front, so the cost grows with the number of siblings. A node missing from the
// list would give the list's size, not an error.
std::size_t index_among_siblings(const Node& node) {
    const auto& siblings = siblings_of(node);
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&node](const auto& sibling) { return sibling.get() == &node; });
    return static_cast<std::size_t>(it - siblings.begin());
}

// Whether `camera` is the first camera on its node: only the components before it need a look.
bool is_first_camera_on_its_node(const Camera& camera) {
    for (const auto& component : camera.node().components()) {
        // The pointer comparison comes before the cast, so the search ends at `camera` itself and
        // the slower dynamic_cast runs only on the components ahead of it.
        if (component.get() == &camera) {
            return true;
        }
        if (dynamic_cast<const Camera*>(component.get()) != nullptr) {
            return false;
        }
    }
    return false;
}

// Where a node stands among its siblings (or its scene's roots), from its root down.
std::vector<std::size_t> tree_path(const Node& node) {
    // The indexes are collected from the node upwards and then reversed, so that comparing two
    // vectors compares tree order from the top. The second root gives {1} and its first child {1,
    // 0}; {1} < {1, 0} < {2} puts a parent before its children and both before the next root.
    std::vector<std::size_t> path;
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        path.push_back(index_among_siblings(*at));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Looks only at the components before index `count`, the nearest first. live_before passes a
// component's own position to get what precedes it on the node, or the full size to take in the
// whole node.
Component* last_live_component_of(const Node& node, std::size_t count,
                                  bool (*live)(const Component&)) {
    for (std::size_t i = count; i-- > 0;) {
        if (live(*node.components()[i])) {
            return node.components()[i].get();
        }
    }
    return nullptr;
}
} // namespace

Node& Scene::create_node(std::string name) {
    // The nodes are held by pointer, so the returned reference stays good when a later root makes
    // roots_ grow and move its elements.
    roots_.push_back(std::make_unique<Node>(tree_, this, nullptr, std::move(name)));
    return *roots_.back();
}

// The kept scene is given a tree that is still being constructed; this works because Scene's
// constructor only stores the reference and calls nothing on it.
SceneTree::SceneTree(Engine& engine)
    : engine_(engine), kept_(std::make_unique<Scene>(*this, kept_scene_name)) {}

// The unloading runs in the destructor's body, while every member still exists, because the hooks
// it sets off reach back into the lists, the queue and the engine's routines.
SceneTree::~SceneTree() {
    unload_everything();
}

// The order of registration gives each scene the index that load_scene(index) takes. Names are not
// checked for duplicates: loading by name finds the first one, and a later one of the same name
// can be reached only by its index.
void SceneTree::register_scene(std::string name, std::function<void(Scene&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

bool SceneTree::load_scene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            // Only the request is noted; perform_scene_load carries it out from finish_frame, so
            // the caller's own scene stays whole until then. A second request before that replaces
            // the first.
            pending_load_ = i;
            return true;
        }
    }
    engine_.log().error("There is no scene named \"" + std::string(name) + "\"");
    return false;
}

bool SceneTree::load_scene(std::size_t index) {
    // A failed request leaves an earlier pending one as it was, here and in the lookup by name.
    if (index >= scenes_.size()) {
        engine_.log().error("There is no scene with index " + std::to_string(index));
        return false;
    }
    pending_load_ = index;
    return true;
}

void SceneTree::keep_across_scenes(Node& node) {
    // Only roots can change scene, so the whole tree that holds `node` moves with it, parents and
    // siblings included.
    Node* root = &node;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    Scene* from = root->scene();
    if (from == kept_.get()) {
        return;
    }
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [root](const auto& candidate) { return candidate.get() == root; });
    if (it == roots.end()) {
        return;
    }
    // Ownership is taken out before the erase; erasing the slot while it still held the node would
    // delete the whole tree being kept. No hook is called for the move: the components stay live
    // and started.
    std::unique_ptr<Node> owned = std::move(*it);
    roots.erase(it);
    owned->set_scene(kept_.get());
    kept_->roots_.push_back(std::move(owned));
    // The moved components now come before those of the loaded scene, so the order of the live
    // list no longer holds.
    order_changed();
}

// Returns the first match, the kept scene before the loaded one and a parent before its children,
// or null. An inactive node hides everything below it, so checking active_self on the way down is
// enough to know that a node is active in the hierarchy. Each call counts as a full walk, even
// when it ends early.
Node* SceneTree::find(std::string_view name) const {
    ++full_walks_;
    for (const Scene* scene : {kept_.get(), active_.get()}) {
        if (scene == nullptr) {
            continue;
        }
        for (const auto& root : scene->roots()) {
            if (!root->active_self()) {
                continue;
            }
            if (root->name() == name) {
                return root.get();
            }
            // Depth first through active nodes only.
            std::function<Node*(const Node&)> search = [&](const Node& parent) -> Node* {
                for (const auto& child : parent.children()) {
                    if (!child->active_self()) {
                        continue;
                    }
                    if (child->name() == name) {
                        return child.get();
                    }
                    if (Node* found = search(*child)) {
                        return found;
                    }
                }
                return nullptr;
            };
            if (Node* found = search(*root)) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneTree::for_each_node(const std::function<void(Node&)>& visit) const {
    ++full_walks_;
    for (const Scene* scene : {kept_.get(), active_.get()}) {
        if (scene == nullptr) {
            continue;
        }
        // By index, since a visitor may create a root, and growing roots_ would invalidate an
        // iterator. A root appended during the walk is visited too.
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
            scene->roots_[i]->for_each(visit);
        }
    }
}

void SceneTree::for_each_active_component(const std::function<void(Component&)>& visit) const {
    // A copy: a visitor may change the tree.
    for (Component* component : std::vector<Component*>(live_components())) {
        visit(*component);
    }
}

// Rebuilds the list only when it is marked stale. The order is that of the steps: kept scene
// first, then depth first, a node's own components before its children's. live_before must follow
// the same order, or components added in place would land elsewhere than a rebuild puts them. The
// reference is to the member itself, so callers whose hooks may change the tree work on a copy.
const std::vector<Component*>& SceneTree::live_components() const {
    if (!live_stale_) {
        return live_;
    }
    live_stale_ = false;
    // Moves the version of every need, so the step lists and the starts are taken again from the
    // new list.
    needs_moved(kEveryNeed);
    ++full_walks_;
    live_.clear();
    live_needs_.clear();
    std::function<void(const Node&)> walk = [&](const Node& node) {
        if (!node.active_self()) {
            return;
        }
        for (const auto& component : node.components()) {
            if (component->live_) {
                live_.push_back(component.get());
                // live_needs_ runs parallel to live_: entry i holds the needs of live_[i], and
                // every insertion or removal must be made in both.
                live_needs_.push_back(needs_of(*component));
            }
        }
        for (const auto& child : node.children()) {
            walk(*child);
        }
    };
    for (const Scene* scene : {kept_.get(), active_.get()}) {
        if (scene != nullptr) {
            for (const auto& root : scene->roots()) {
                walk(*root);
            }
        }
    }
    return live_;
}

// Finds the component that comes just before this one in the live list's order by walking
// backwards from it, without going through the whole tree. It tries the earlier components on the
// same node, then at each level the earlier siblings' subtrees, nearest first, then the parent's
// own components. With a on P, b on its first child and c on its second, the answer for c is b, or
// a when b is not live.
Component* SceneTree::live_before(const Component& component) const {
    constexpr auto live = [](const Component& candidate) { return candidate.live_; };
    // The last live component of a subtree: its last child's, and so on, then the node's own.
    // An inactive node holds none.
    std::function<Component*(const Node&)> last_in = [&](const Node& node) -> Component* {
        if (!node.active_self()) {
            return nullptr;
        }
        for (std::size_t i = node.children().size(); i-- > 0;) {
            if (Component* found = last_in(*node.children()[i])) {
                return found;
            }
        }
        return last_live_component_of(node, node.components().size(), live);
    };
    const Node* at = &component.node();
    const auto& own = at->components();
    const auto position =
        static_cast<std::size_t>(std::find_if(own.begin(), own.end(),
                                              [&component](const auto& candidate) {
                                                  return candidate.get() == &component;
                                              }) -
                                 own.begin());
    if (Component* found = last_live_component_of(*at, position, live)) {
        return found;
    }
    for (;;) {
        const auto& siblings = siblings_of(*at);
        for (std::size_t i = index_among_siblings(*at); i-- > 0;) {
            if (Component* found = last_in(*siblings[i])) {
                return found;
            }
        }
        // The parent's components are tried after all the earlier siblings, because in the forward
        // order they come before every child.
        const Node* parent = at->parent();
        if (parent == nullptr) {
            break;
        }
        if (Component* found = last_live_component_of(*parent, parent->components().size(), live)) {
            return found;
        }
        at = parent;
    }
    // Past the first root of the loaded scene come the kept scene's nodes.
    if (at->scene() == active_.get()) {
        for (std::size_t i = kept_->roots().size(); i-- > 0;) {
            if (Component* found = last_in(*kept_->roots()[i])) {
                return found;
            }
        }
    }
    // Nothing live comes before it: it belongs at the front of the list.
    return nullptr;
}

// Called right after live_ was flipped and before the matching hook, so the hook already finds the
// lists in agreement with the flag. It makes one insertion or removal in place of a new walk.
void SceneTree::live_changed(Component& component) {
    ++live_version_;
    if (live_stale_) {
        needs_moved(kEveryNeed);
        return; // rebuilt from the flags when next needed
    }
    // Between the steps, a step list that was up to date follows the change in place.
    const bool framing_current = !stepping_ && framing_.version == version_of(kHasFrameStep);
    const bool late_current = !stepping_ && late_stepping_.version == version_of(kHasLateStep);
    // The two flags above had to be read before needs_moved below, which changes the versions they
    // compare. During a step they are false, so a list being walked is never edited under its
    // loop.
    if (!component.live_) {
        if (const auto it = find_live(&component); it != live_.end()) {
            const auto index = it - live_.begin();
            last_change_ = static_cast<std::size_t>(index);
            const std::uint8_t needs = live_needs_[static_cast<std::size_t>(index)];
            needs_moved(needs);
            live_needs_.erase(live_needs_.begin() + index);
            live_.erase(it);
            if ((needs & kHasFrameStep) != 0 && framing_current) {
                follow_leave(framing_, kHasFrameStep, component);
            }
            if ((needs & kHasLateStep) != 0 && late_current) {
                follow_leave(late_stepping_, kHasLateStep, component);
            }
        }
        return;
    }
    const Component* before = live_before(component);
    const auto after = before == nullptr ? live_.begin() : find_live(before) + 1;
    const std::uint8_t needs = needs_of(component);
    needs_moved(needs);
    // Turned into an index because it is needed for live_needs_ and for the step lists, and
    // because the insertion into live_ may move its storage and end the iterator's validity.
    const auto index = static_cast<std::size_t>(after - live_.begin());
    last_change_ = index;
    live_needs_.insert(live_needs_.begin() + static_cast<std::ptrdiff_t>(index), needs);
    live_.insert(after, &component);
    if ((needs & kHasFrameStep) != 0 && framing_current) {
        follow_join(framing_, kHasFrameStep, index);
    }
    if ((needs & kHasLateStep) != 0 && late_current) {
        follow_join(late_stepping_, kHasLateStep, index);
    }
}

void SceneTree::follow_leave(StepList& list, std::uint8_t need, const Component& component) {
    const auto it = std::find(list.components.begin(), list.components.end(), &component);
    if (it == list.components.end()) {
        return; // taken again when next needed (its version has moved)
    }
    list.components.erase(it);
    // The version was already moved for this change; taking on the new value marks the edited list
    // as current and spares the next step a scan.
    list.version = version_of(need);
    ++in_place_updates_;
}

void SceneTree::follow_join(StepList& list, std::uint8_t need, std::size_t index) {
    // After the last live component before it with the same need, or first.
    auto at = list.components.begin();
    // Goes back through the live list to the nearest component with the same need. Say one joins
    // framing_ at index 2, live_[1] has only a late step and live_[0] has a frame step: index 1 is
    // passed over, and the new one goes right after live_[0]. If none is found it goes to the
    // front.
    for (std::size_t i = index; i-- > 0;) {
        if ((live_needs_[i] & need) != 0) {
            at = std::find(list.components.begin(), list.components.end(), live_[i]);
            if (at == list.components.end()) {
                return; // taken again when next needed
            }
            ++at;
            break;
        }
    }
    list.components.insert(at, live_[index]);
    list.version = version_of(need);
    ++in_place_updates_;
}

std::vector<Component*>::iterator SceneTree::find_live(const Component* component) {
    // A subtree's components join one after another (each after the one before it) and leave one
    // after another from the same place: the last change's place is looked at first.
    if (last_change_ < live_.size() && live_[last_change_] == component) {
        return live_.begin() + static_cast<std::ptrdiff_t>(last_change_);
    }
    return std::find(live_.begin(), live_.end(), component);
}

// Looks only through the attached cameras, so no tree walk is needed. Null when none of them
// qualifies.
Camera* SceneTree::main_camera() const {
    // The first in tree order (kept scene first) of the cameras that make their node the main
    // camera's: the node's own first camera, its name the main camera's, active in the hierarchy.
    Camera* main = nullptr;
    std::vector<std::size_t> main_path;
    for (Camera* camera : cameras_) {
        const Node& node = camera->node();
        if (node.name() != Camera::kMainCameraName || !node.active_in_hierarchy() ||
            !is_first_camera_on_its_node(*camera)) {
            continue;
        }
        if (main == nullptr) {
            main = camera;
            continue;
        }
        const bool kept = node.scene() == kept_.get();
        const bool main_kept = main->node().scene() == kept_.get();
        if (kept != main_kept) {
            main = kept ? camera : main;
            continue;
        }
        if (main_path.empty()) {
            main_path = tree_path(main->node());
        }
        std::vector<std::size_t> path = tree_path(node);
        if (path < main_path) {
            main = camera;
            main_path = std::move(path);
        }
    }
    return main;
}

void SceneTree::component_attached(Component& component) {
    // Recorded at once, even during a build or on an inactive node: main_camera checks for
    // activity when it is asked, and tear_down takes the entry out again.
    if (component.camera_) {
        cameras_.push_back(static_cast<Camera*>(&component));
    }
    // While a scope is open its nodes may be half made, so on_created must wait until everything
    // built together is in place.
    if (building_ > 0) {
        pending_creation_.push_back(&component);
        return;
    }
    refresh(component);
}

void SceneTree::end_build() {
    // Scopes nest, and only the outermost one creates: with two open, the first to close takes the
    // count from 2 to 1 and returns, the second takes it to 0 and goes on.
    if (--building_ > 0) {
        return;
    }
    // on_created may build more; those copies are created by their own scopes.
    auto pending = std::exchange(pending_creation_, {});
    // The queue was moved into a local because on_created can attach components in a new scope,
    // which would change the member during this loop.
    for (Component* component : pending) {
        refresh(*component);
    }
}

// Brings a component's state in line with its node and its own switch, calling the hooks that the
// difference asks for. It can be called at any time: when nothing differs, none of the enabling,
// disabling or creating hooks runs.
void SceneTree::refresh(Component& component) {
    if (component.destroyed_) {
        return;
    }
    if (building_ > 0 && !component.created_) {
        return; // created when the build scope closes
    }
    const bool node_active = component.node().active_in_hierarchy();
    if (node_active && !component.created_) {
        // Set before the call, so that a refresh coming from inside on_created does not create the
        // component twice.
        component.created_ = true;
        component.on_created();
    }
    const bool should_live =
        node_active && component.enabled_ && component.created_ && !component.destroyed_;
    if (should_live && !component.live_) {
        // The flag and the list change before the hook, so a refresh set off from within
        // on_enabled sees the component as live already and does not enable it again.
        component.live_ = true;
        live_changed(component);
        component.on_enabled();
    } else if (!should_live && component.live_) {
        component.live_ = false;
        live_changed(component);
        component.on_disabled();
    }
    // The routines are stopped for an inactive node only; switching off just the component leaves
    // them alone here.
    if (!component.node().active_in_hierarchy()) {
        engine_.routines().stop_all(component);
    }
}

// By index, as the hooks may add components or children while the loops run. Components go before
// children, the order of the live list, so neighbours change one after another and find_live's
// first look usually hits.
void SceneTree::refresh_subtree(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        refresh(*node.components_[i]);
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        refresh_subtree(*node.children_[i]);
    }
}

void SceneTree::node_destroyed(Node& node) {
    // Only queued: the node stays in the tree and in memory until remove_destroyed_nodes. The same
    // node may be queued twice; duplicates are dropped there.
    pending_destroy_.push_back(&node);
}

// Starts from all the needs and takes away what is known to be unused, by the component itself or
// by another of exactly its type. A started component whose late step is unused is left with
// kHasFrameStep alone.
std::uint8_t SceneTree::needs_of(const Component& component) const {
    std::uint8_t unused =
        static_cast<std::uint8_t>((component.frame_step_unused_ ? kHasFrameStep : 0) |
                                  (component.late_step_unused_ ? kHasLateStep : 0));
    if (const auto kind = steps_unused_by_kind_.find(&typeid(component));
        kind != steps_unused_by_kind_.end()) {
        unused |= kind->second;
    }
    return static_cast<std::uint8_t>(
        ((component.started_ ? 0 : kNeedsStart) | kHasFrameStep | kHasLateStep) & ~unused);
}

void SceneTree::needs_changed(const Component& component) {
    // What one component shows about its type is remembered, so later ones of that type join
    // without the unused step. Those already listed keep their bits until their own call shows it
    // or the list is rebuilt.
    steps_unused_by_kind_[&typeid(component)] |=
        static_cast<std::uint8_t>((component.frame_step_unused_ ? kHasFrameStep : 0) |
                                  (component.late_step_unused_ ? kHasLateStep : 0));
    if (live_stale_) {
        return; // taken from the components when the list is rebuilt
    }
    if (const auto it = std::find(live_.begin(), live_.end(), &component); it != live_.end()) {
        live_needs_[static_cast<std::size_t>(it - live_.begin())] = needs_of(component);
    }
}

// Calls `take` with the index of each entry that has the need, in rising order, which keeps the
// step lists in tree order. Entries are tested eight at a time, so long stretches without the need
// cost little.
template <typename Take> void SceneTree::for_each_needing(std::uint8_t need, Take take) const {
    const std::size_t count = live_needs_.size();
    // Repeats the need in each of the eight bytes: a need of 2 gives 0x0202020202020202. The test
    // is only for zero, so the machine's byte order does not matter.
    const std::uint64_t mask = 0x0101010101010101ULL * need;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t eight = 0;
        // Copied rather than read through a cast pointer, since the bytes need not be aligned for
        // a 64-bit read.
        std::memcpy(&eight, live_needs_.data() + i, sizeof eight);
        if ((eight & mask) == 0) {
            continue;
        }
        for (std::size_t j = i; j < i + 8; ++j) {
            if ((live_needs_[j] & need) != 0) {
                take(j);
            }
        }
    }
    // The entries left after the last full eight: with 19 of them, the loop above covers 0 to 15
    // and this one 16 to 18.
    for (; i < count; ++i) {
        if ((live_needs_[i] & need) != 0) {
            take(i);
        }
    }
}

void SceneTree::take_steppers(StepList& list, std::uint8_t need) {
    // Must come before the version check: rebuilding a stale list moves the versions.
    const std::vector<Component*>& live = live_components();
    if (list.version == version_of(need)) {
        return;
    }
    list.version = version_of(need);
    ++live_scans_;
    list.components.clear();
    for_each_needing(need, [&](std::size_t i) { list.components.push_back(live[i]); });
}

void SceneTree::run_starts_and_frames(double dt) {
    // Every start of this frame runs before its first frame step; components added during the
    // walk begin next frame. The steps change the tree, so they go through lists taken before.
    // While the live list has not changed since the last starts, each of its components has
    // had its start (or left it and came back, which changes the list).
    const StepGuard guard(stepping_);
    // Taken before the starts run, so a component that a start switches on is not in this frame's
    // walk.
    take_steppers(framing_, kHasFrameStep);
    if (started_version_ != version_of(kNeedsStart)) {
        // Noted before the starts are called: if one of them changes the tree the version moves
        // on, and the next frame looks for starts again.
        started_version_ = version_of(kNeedsStart);
        ++live_scans_;
        // Each leaves the list of those waiting for their start now: one that is not started
        // after all (switched off by an earlier start) leaves the live list too, and comes back
        // waiting.
        starting_.clear();
        for_each_needing(kNeedsStart, [&](std::size_t i) {
            starting_.push_back(live_[i]);
            live_needs_[i] &= static_cast<std::uint8_t>(~kNeedsStart);
        });
        for (Component* component : starting_) {
            if (component->live_ && !component->started_) {
                component->started_ = true;
                component->on_started();
            }
        }
    }
    // By index: a step that finds it has none only marks the list to be taken again.
    for (std::size_t i = 0; i < framing_.components.size(); ++i) {
        Component* component = framing_.components[i];
        // Checked at each call, because an earlier step may have switched the component off since
        // the list was taken.
        if (component->live_ && component->started_) {
            ++step_calls_;
            component->on_frame(dt);
            if (component->frame_step_unused_) {
                // Finding a step unused does not move the version, so the list is marked stale by
                // hand; the next taking then leaves this component out by its changed needs.
                framing_.version = StepList::kStale;
                needs_changed(*component);
            }
        }
    }
}

void SceneTree::run_late_steps(double dt) {
    const StepGuard guard(stepping_);
    take_steppers(late_stepping_, kHasLateStep);
    for (std::size_t i = 0; i < late_stepping_.components.size(); ++i) {
        Component* component = late_stepping_.components[i];
        // No starts are run here. A component that went live during the frame steps may already be
        // in this list, but it is passed over until the next frame has started it.
        if (component->live_ && component->started_) {
            ++step_calls_;
            component->on_late_step(dt);
            if (component->late_step_unused_) {
                late_stepping_.version = StepList::kStale;
                needs_changed(*component);
            }
        }
    }
}

void SceneTree::run_paused(bool paused) {
    for (Component* component : std::vector<Component*>(live_components())) {
        // The loop runs over a copy, so a component switched off by an earlier hook is still in it
        // and has to be skipped here. The focus and quitting calls work the same way.
        if (component->live_) {
            component->on_paused(paused);
        }
    }
}

void SceneTree::run_focused(bool focused) {
    for (Component* component : std::vector<Component*>(live_components())) {
        if (component->live_) {
            component->on_focused(focused);
        }
    }
}

void SceneTree::run_quitting() {
    for (Component* component : std::vector<Component*>(live_components())) {
        if (component->live_) {
            component->on_quitting();
        }
    }
}

// Runs the closing hooks over a whole subtree, parents first, but frees nothing: the nodes must
// stay valid until every hook has run and detach removes them.
void SceneTree::tear_down(Node& node) {
    // Set on each node of the subtree, so anything a hook queues below it is recognised as going
    // already.
    node.destroy_pending_ = true;
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        if (component.destroyed_) {
            continue;
        }
        if (component.live_) {
            component.live_ = false;
            live_changed(component);
            component.on_disabled();
        }
        engine_.routines().stop_all(component);
        // Set before on_destroyed, so a refresh set off by that hook returns at once and cannot
        // bring the component back to life.
        component.destroyed_ = true;
        if (component.camera_) {
            std::erase(cameras_, static_cast<Camera*>(&component));
        }
        // A component whose node was never active had no on_created, so it gets no on_destroyed
        // either.
        if (component.created_) {
            component.on_destroyed();
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        tear_down(*node.children_[i]);
    }
}

void SceneTree::detach(Node& node) {
    auto& siblings = node.parent_ != nullptr ? node.parent_->children_ : node.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&node](const auto& sibling) { return sibling.get() == &node; });
    if (it != siblings.end()) {
        // The node is taken out of the list before it is deleted, so its destructor runs with the
        // siblings already in order. Its children, which it owns, go with it.
        std::unique_ptr<Node> owned = std::move(*it);
        siblings.erase(it);
        owned.reset();
    }
}

void SceneTree::remove_destroyed_nodes() {
    // Repeats until the queue is empty, since the hooks of one batch may queue nodes elsewhere in
    // the tree. Each round takes the topmost nodes, runs all their hooks, and only then frees
    // them.
    while (!pending_destroy_.empty()) {
        auto batch = std::exchange(pending_destroy_, {});
        // A node below another destroyed node goes with it.
        std::vector<Node*> tops;
        for (Node* node : batch) {
            bool covered = false;
            // With a node and its child both queued, only the node becomes a top; freeing the
            // child separately would leave one of the two removals with a dangling pointer.
            for (const Node* up = node->parent_; up != nullptr; up = up->parent_) {
                if (up->destroy_pending_) {
                    covered = true;
                    break;
                }
            }
            if (!covered && std::find(tops.begin(), tops.end(), node) == tops.end()) {
                tops.push_back(node);
            }
        }
        for (Node* node : tops) {
            tear_down(*node);
        }
        // Hooks may have destroyed nodes inside the subtrees being removed; they go too.
        std::erase_if(pending_destroy_, [](Node* node) {
            for (const Node* up = node->parent_; up != nullptr; up = up->parent_) {
                if (up->destroy_pending_) {
                    return true;
                }
            }
            return false;
        });
        for (Node* node : tops) {
            // A hook may have queued the top itself again; the entry must go before the node is
            // freed, or the next round would read freed memory.
            std::erase(pending_destroy_, node);
            detach(*node);
        }
    }
}

void SceneTree::perform_scene_load() {
    if (!pending_load_) {
        return;
    }
    const std::size_t index = *pending_load_;
    // Cleared before any hook or build code runs, so a load they ask for is kept as a new request
    // for a later finish_frame.
    pending_load_.reset();
    order_changed(); // the scene's components go and the new ones come all at once: one walk
    if (active_) {
        for (const auto& root : active_->roots()) {
            // This only queues the root, so the list being walked does not change. The nodes are
            // removed below while their Scene still exists, because detach reaches into its
            // roots_.
            root->destroy();
        }
        remove_destroyed_nodes();
    }
    active_ = std::make_unique<Scene>(*this, scenes_[index].name);
    {
        // The scope closes before the event is published, so subscribers find the scene's
        // components created and enabled.
        BuildScope scope(*this);
        if (scenes_[index].build) {
            scenes_[index].build(*active_);
        }
    }
    on_scene_loaded.publish(*active_);
}

void SceneTree::finish_frame() {
    // The first removal clears what was destroyed during the frame, before a new scene comes in;
    // the last one clears what the build, its hooks or the subscribers destroyed.
    remove_destroyed_nodes();
    perform_scene_load();
    remove_destroyed_nodes();
}

void SceneTree::unload_everything() {
    order_changed();
    // The loaded scene goes before the kept one, so its closing hooks can still find the kept
    // nodes. Afterwards the kept scene remains, emptied, while active_ is null.
    for (Scene* scene : {active_.get(), kept_.get()}) {
        if (scene == nullptr) {
            continue;
        }
        for (const auto& root : scene->roots()) {
            root->destroy();
        }
        remove_destroyed_nodes();
    }
    active_.reset();
}

} // namespace engine
