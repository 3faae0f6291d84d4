// Screen pixels and world units through the main camera.
#include "engine/scene/camera_view.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace engine {
namespace {

// Each conversion derives this rectangle from a ScreenView through view_of, then carries the point
// over as a fraction of one rectangle applied to the other. The overloads taking a tree look the
// camera up on every call and forward to those taking a ScreenView. While screen and view both
// have a size, the two directions undo each other up to rounding.
struct View {
    Vector2 centre;
    float width = 0.0f;
    float height = 0.0f;
    float screen_width = 0.0f;
    float screen_height = 0.0f;
};

View view_of(const ScreenView& screen_view) {
    const ScreenMetrics& screen = screen_view.screen;
    View view;
    view.screen_width = static_cast<float>(screen.width);
    view.screen_height = static_cast<float>(screen.height);
    view.height = 2.0f * screen_view.orthographic_size;
    // With size 5 on a 1920 by 1080 screen the view is 10 units high and about 17.8 wide.
    view.width = view.height * static_cast<float>(screen.aspect());
    view.centre = {screen_view.centre_x, screen_view.centre_y};
    return view;
}

} // namespace

ScreenView screen_view(const SceneTree& tree) {
    ScreenView view;
    view.screen = tree.engine().device().screen();
    if (const Camera* camera = Camera::main(tree)) {
        const Vector2 centre = world_position(camera->node()).xy();
        view.centre_x = centre.x;
        view.centre_y = centre.y;
        view.orthographic_size = camera->orthographic_size();
    }
    return view;
}

Vector2 screen_to_world(const SceneTree& tree, ui::Vec2 screen_point) {
    return screen_to_world(screen_view(tree), screen_point);
}

ui::Vec2 world_to_screen(const SceneTree& tree, Vector2 world_point) {
    return world_to_screen(screen_view(tree), world_point);
}

Vector2 screen_to_world(const ScreenView& screen, ui::Vec2 screen_point) {
    const View view = view_of(screen);
    if (view.screen_width <= 0.0f || view.screen_height <= 0.0f) {
        return view.centre;
    }
    // On an 800 pixel wide screen, x = 600 is 0.75 of the width, so the point lies a quarter of
    // the view's width right of the centre.
    return {view.centre.x + (screen_point.x / view.screen_width - 0.5f) * view.width,
            view.centre.y + (screen_point.y / view.screen_height - 0.5f) * view.height};
}

ui::Vec2 world_to_screen(const ScreenView& screen, Vector2 world_point) {
    const View view = view_of(screen);
    // A screen without height has aspect 0 and so a view without width, which must not become a
    // divisor.
    if (view.width <= 0.0f || view.height <= 0.0f) {
        return {view.screen_width * 0.5f, view.screen_height * 0.5f};
    }
    return {((world_point.x - view.centre.x) / view.width + 0.5f) * view.screen_width,
            ((world_point.y - view.centre.y) / view.height + 0.5f) * view.screen_height};
}

} // namespace engine
