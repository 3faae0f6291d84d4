// The pointer's state and the delivery of its events.
#include "engine/input/pointer.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/ui/hit_test.h"

namespace engine {
namespace {

// Queues what a back end reports and replays it once per frame against the colliders under the
// pointer. Presses, moves and releases only join a list; dispatch walks it in order, picks a
// target from the kept colliders, updates the hover and calls the handlers on the target's node.
// Pressed and hovered targets are remembered as collider ids and looked up again at each use, so
// one that left play becomes an empty hit that deliver skips. begin_frame must run before
// dispatch, since the per-frame flags are cleared there.
bool has_handler(const Node& node) {
    for (const auto& component : node.components()) {
        if (dynamic_cast<const PointerHandler*>(component.get()) != nullptr &&
            component->is_active_and_enabled()) {
            return true;
        }
    }
    return false;
}

} // namespace

void Pointer::press(ui::Vec2 screen_point) {
    actions_.push_back({Action::Kind::Press, screen_point});
}

void Pointer::move(ui::Vec2 screen_point) {
    actions_.push_back({Action::Kind::Move, screen_point});
}

void Pointer::release() {
    actions_.push_back({Action::Kind::Release, {}});
}

Vector2 Pointer::world_position() const {
    return screen_to_world(engine_.scenes(), screen_position_);
}

bool Pointer::over_interface() const {
    return has_position_ && interface_hits_.over(engine_.scenes(), screen_position_);
}

Node* Pointer::pressed_node() const {
    return pressed_ ? find(pressed_target_).node : nullptr;
}

void Pointer::begin_frame() {
    pressed_this_frame_ = false;
    released_this_frame_ = false;
}

void Pointer::dispatch() {
    // The queue is emptied before any handler runs, so a press, move or release reported from
    // inside a handler waits for the next dispatch instead of growing the list being walked.
    const std::vector<Action> actions = std::move(actions_);
    actions_.clear();
    for (const Action& action : actions) {
        switch (action.kind) {
        case Action::Kind::Move:
            screen_position_ = action.at;
            has_position_ = true;
            // Hover follows each move, not just the last: two moves that cross a node in one frame
            // still give it enter and exit.
            update_hover();
            break;
        case Action::Kind::Press: {
            screen_position_ = action.at;
            has_position_ = true;
            update_hover();
            if (pressed_) {
                break;
            }
            pressed_ = true;
            pressed_this_frame_ = true;
            // Looked up afresh, because the enter and exit handlers just run may have changed what
            // lies under the pointer.
            const Hit hit = target_at(world_position());
            pressed_target_ =
                hit.collider != nullptr ? std::optional(hit.collider->id()) : std::nullopt;
            deliver(hit, &PointerHandler::on_pointer_down);
            break;
        }
        case Action::Kind::Release: {
            if (!pressed_) {
                break;
            }
            // State is cleared before delivery, so an up handler already sees pressed() false and
            // pressed_node() null.
            pressed_ = false;
            released_this_frame_ = true;
            const Hit pressed = find(pressed_target_);
            pressed_target_.reset();
            deliver(pressed, &PointerHandler::on_pointer_up);
            break;
        }
        }
    }
    // A release and a new press in one dispatch leave both flags set, so dragging resumes a frame
    // later.
    if (pressed_ && !pressed_this_frame_) {
        deliver(find(pressed_target_), &PointerHandler::on_pointer_drag);
    }
    if (has_position_) {
        update_hover();
    }
}

Pointer::Hit Pointer::target_at(Vector2 world_point) {
    Hit best;
    float best_depth = 0.0f;
    const SceneTree& tree = engine_.scenes();
    for (Collider* collider : targets()) {
        Node& node = collider->node();
        // In play and layer are looked at each time: a node being destroyed or moved to another
        // layer changes neither version the targets follow.
        if (!collider->in_play() || node.layer() == kIgnorePointerLayer ||
            !collider->contains(world_point)) {
            continue;
        }
        const float depth = engine::world_position(node).depth;
        // With depths 5, 3, 3 the first 3 replaces the 5, and the second 3 wins only if its node
        // comes later in the tree. Two colliders of one node at equal depth keep the first found.
        if (best.collider == nullptr || depth < best_depth ||
            (depth == best_depth && &node != best.node && before_in_tree(tree, *best.node, node))) {
            best = {collider, &node};
            best_depth = depth;
        }
    }
    return best;
}

const std::vector<Collider*>& Pointer::targets() {
    const Physics& physics = engine_.physics();
    const SceneTree& tree = engine_.scenes();
    if (targets_taken_ && targets_colliders_version_ == physics.colliders_version() &&
        targets_live_version_ == tree.live_version()) {
        return targets_;
    }
    ++target_searches_;
    targets_.clear();
    for (Collider* collider : physics.colliders_in_play()) {
        if (has_handler(collider->node())) {
            targets_.push_back(collider);
        }
    }
    targets_taken_ = true;
    targets_colliders_version_ = physics.colliders_version();
    targets_live_version_ = tree.live_version();
    return targets_;
}

Pointer::Hit Pointer::find(std::optional<std::uint64_t> collider_id) const {
    if (!collider_id) {
        return {};
    }
    if (Collider* collider = engine_.physics().collider_in_play(*collider_id)) {
        return {collider, &collider->node()};
    }
    return {};
}

PointerEvent Pointer::event_for(const Hit& hit) const {
    PointerEvent event;
    event.screen_position = screen_position_;
    event.world_position = world_position();
    event.over_interface = over_interface();
    event.collider = hit.collider;
    return event;
}

void Pointer::update_hover() {
    const Hit now = target_at(world_position());
    const std::optional<std::uint64_t> now_id =
        now.collider != nullptr ? std::optional(now.collider->id()) : std::nullopt;
    // With colliders 4 and 7 on one node, sliding from 4 to 7 changes just the stored id. If 4 has
    // left play, find gives no node and 7 counts as newly entered.
    if (now.node != nullptr && hover_target_ && find(hover_target_).node == now.node) {
        hover_target_ = now_id; // another collider of the same node: still over it
        return;
    }
    if (now_id == hover_target_) {
        return;
    }
    const Hit before = find(hover_target_);
    hover_target_ = now_id;
    deliver(before, &PointerHandler::on_pointer_exit);
    deliver(now, &PointerHandler::on_pointer_enter);
}

void Pointer::deliver(const Hit& hit, void (PointerHandler::*handler)(const PointerEvent&)) {
    if (hit.node == nullptr) {
        return;
    }
    const PointerEvent event = event_for(hit);
    // Receivers are gathered before the first call, so a handler that adds a component to the node
    // cannot upset the loop over its components.
    std::vector<PointerHandler*> handlers;
    for (const auto& component : hit.node->components()) {
        if (auto* typed = dynamic_cast<PointerHandler*>(component.get());
            typed != nullptr && component->is_active_and_enabled()) {
            handlers.push_back(typed);
        }
    }
    for (PointerHandler* typed : handlers) {
        (typed->*handler)(event);
    }
}

} // namespace engine
