// The one pointer (the mouse, or the first finger) and the delivery of its events to the world.
//
// A back end reports what the pointer did during Platform::process_input: press(at), move(to),
// release(), in screen pixels from the bottom-left corner. Right after that, in the input step of
// the frame (engine.h), the engine replays those actions in order and delivers:
//   - enter / exit, whenever the pointer's target changes (a move, a press somewhere new, and once
//     more at the end of the step, so a target that moved under a still pointer is entered too);
//   - down, on a press, to the target under the pointer, which becomes the pressed target;
//   - up, on the release, to the pressed target wherever the pointer is then;
//   - drag, once per frame after the frame of the press, while the pointer stays pressed and the
//     pressed target is still in play (a target that left play gets neither drag nor up).
// The target under a point is a node with a collider in play (any layer but "Ignore Raycast")
// that contains the point and has at least one PointerHandler component active and enabled: of
// several, the nearest to the camera (smallest world depth), and of those the last in tree order
// (it draws above). Every such handler on the node gets the event, in component order.
// Events are delivered whether or not the pointer is over the interface: the event says so, and
// a component that must ignore touches on the interface checks it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/hit_test.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Node;

// The layer whose colliders the pointer never reaches.
inline constexpr std::string_view kIgnorePointerLayer = "Ignore Raycast";

struct PointerEvent {
    ui::Vec2 screen_position;
    Vector2 world_position;
    bool over_interface = false;
    Collider* collider = nullptr; // the collider of the handler's node that was hit
};

// Implemented by components that want pointer events on their node (which needs a collider).
class PointerHandler {
public:
    virtual void on_pointer_down(const PointerEvent& /*event*/) {}
    virtual void on_pointer_drag(const PointerEvent& /*event*/) {}
    virtual void on_pointer_up(const PointerEvent& /*event*/) {}
    virtual void on_pointer_enter(const PointerEvent& /*event*/) {}
    virtual void on_pointer_exit(const PointerEvent& /*event*/) {}

protected:
    ~PointerHandler() = default;
};

class Pointer {
public:
    explicit Pointer(Engine& engine) : engine_(engine) {}
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // Back ends, during Platform::process_input. A press while pressed and a release while not
    // pressed are ignored (the press still moves the pointer).
    void press(ui::Vec2 screen_point);
    void move(ui::Vec2 screen_point);
    void release();

    // State, as the input step of this frame left it.
    bool pressed() const { return pressed_; }
    bool pressed_this_frame() const { return pressed_this_frame_; }
    bool released_this_frame() const { return released_this_frame_; }
    // False until the first press or move.
    bool has_position() const { return has_position_; }
    ui::Vec2 screen_position() const { return screen_position_; }
    // Through the main camera as it is now (camera_view.h).
    Vector2 world_position() const;
    // Whether the pointer is over an interface element now (engine/ui/hit_test.h); false
    // before it has a position.
    bool over_interface() const;
    // The node that got the last press while the pointer stays pressed, or none.
    Node* pressed_node() const;

    // The engine's frame: clears the flags of the last frame, then delivers this frame's actions.
    void begin_frame();
    void dispatch();

    // How many times the colliders in play were searched for those that can take the pointer
    // (a handler on their node). The pointer keeps what it found and searches again only after a
    // collider was added or removed or the tree's live components changed, so a resting pointer
    // only looks whether one of the kept colliders is under it.
    std::uint64_t target_searches() const { return target_searches_; }

private:
    struct Action {
        enum class Kind { Press, Move, Release };
        Kind kind;
        ui::Vec2 at;
    };
    struct Hit {
        Collider* collider = nullptr;
        Node* node = nullptr;
    };

    Hit target_at(Vector2 world_point);
    // The colliders in play whose node has a handler, in the order they were enabled: taken
    // again when the physics' colliders or the tree's live components changed.
    const std::vector<Collider*>& targets();
    Hit find(std::optional<std::uint64_t> collider_id) const;
    PointerEvent event_for(const Hit& hit) const;
    void update_hover();
    void deliver(const Hit& hit, void (PointerHandler::*handler)(const PointerEvent&));

    Engine& engine_;
    std::vector<Action> actions_;
    bool pressed_ = false;
    bool pressed_this_frame_ = false;
    bool released_this_frame_ = false;
    bool has_position_ = false;
    ui::Vec2 screen_position_;
    std::optional<std::uint64_t> pressed_target_; // collider ids
    std::optional<std::uint64_t> hover_target_;
    std::vector<Collider*> targets_;
    bool targets_taken_ = false;
    std::uint64_t targets_colliders_version_ = 0;
    std::uint64_t targets_live_version_ = 0;
    std::uint64_t target_searches_ = 0;
    mutable ui::InterfaceHits interface_hits_; // over_interface's kept elements
};

} // namespace engine
