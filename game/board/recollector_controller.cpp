// Placing a counter's collector.
// "Recollector" and "Recolector" are kept on purpose, as the scene's names are.
#include "game/board/recollector_controller.h"

#include "engine/engine.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/gold_manager.h"

// Keeps a node at the world position of an interface element, so that it follows a currency
// counter. It is placed once at start, and with `update` set each gold manager event passes its
// currency to the filtering overload, which moves the node only for its own type.
void RecollectorController::on_started() {
    UpdatePosition();
    GoldManager* gold = GoldManager::Required(engine());
    if (!update || gold == nullptr) {
        return;
    }
    const auto follow = [this](CoinType changed) { UpdatePosition(changed); };
    listening_ += gold->onFakeCoinsAdded.connect(follow);
    listening_ += gold->onCoinsSpended.connect(follow);
}

void RecollectorController::on_destroyed() {
    // Both handlers capture this component, so they must not outlive it.
    listening_.clear();
}

void RecollectorController::UpdatePosition() {
    // Without a target the node stays where it is.
    if (refPosition == nullptr) {
        engine().log().error(std::string(kMissingTargetLog));
        return;
    }
    const engine::ui::Rect rect = refPosition->screen_rect();
    // The pivot is a fraction of the rectangle: x 100, width 200 and pivot 0.5 give 200.
    const engine::ui::Vec2 pivot{rect.x + rect.width * refPosition->pivot.x,
                                 rect.y + rect.height * refPosition->pivot.y};
    const engine::Vector2 at = engine::screen_to_world(engine().scenes(), pivot);
    engine::set_world_position(node(), {at.x + offSetX, at.y + offSetY, 0.0f});
}

void RecollectorController::UpdatePosition(CoinType changed) {
    if (changed == type) {
        UpdatePosition();
    }
}

void RecollectorController::UpdatePosition(bool isNotMenu) {
    if (!isNotMenu) {
        UpdatePosition();
    }
}
