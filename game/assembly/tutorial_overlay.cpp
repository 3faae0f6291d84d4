// Building the tutorial overlay.
#include "game/assembly/tutorial_overlay.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/board/board_scene.h"
#include "game/board/item.h"
#include "game/tutorial_scripts/scripted_tutorial.h"
#include "game/tutorial_scripts/tutorial_ui.h"
#include "game/ui/click_action.h"

#include <string>

namespace tutorial_overlay {
namespace {

constexpr float kCircleSize = 3.2f; // world units at scale 1: a little more than a cell
constexpr int kCircleOrder = Item::kDragOrder + 90; // above the plants, under the hand
constexpr engine::ui::Vec2 kInfoSize{960.0f, 420.0f};
constexpr engine::ui::Vec2 kInfoPosition{0.0f, 260.0f};

} // namespace

void Build(engine::Scene& scene, engine::Node& board, engine::Node& canvas) {
    engine::Node& center = board.create_child(std::string(ScriptedTutorial::kCenterTarget));
    center.transform().y = board_scene::kGridY;

    // The overlay's own node keeps the component running while the highlight is hidden.
    engine::Node& overlay = scene.create_node(std::string(kOverlay));
    engine::Node& highlight = overlay.create_child("TutoPanel");
    engine::Node& scaler = highlight.create_child("TutorialCircleScaler");
    engine::Node& circle = scaler.create_child(std::string(kCircle));
    auto& sprite = circle.add_component<engine::Sprite>("tutorial_circle");
    sprite.sorting_layer = "Canvas";
    sprite.order = kCircleOrder;
    sprite.size = {kCircleSize, kCircleSize};
    auto& animator =
        circle.add_component<engine::Animator>(panel_look::Controller("TutorialCircle"));

    // Over every screen: the whole screen is the tap to continue, the text sits low on it.
    engine::Node& info = canvas.create_child(std::string(kInfoPanel));
    panel_look::Stretched(info);
    engine::Node& next = info.create_child(std::string(kNextButton));
    panel_look::Stretched(next);
    next.add_component<engine::ui::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.25f});
    next.add_component<engine::ui::Button>();
    engine::Node& box = info.create_child("TutorialBox");
    panel_look::Anchored(box, {0.5f, 0.0f}, kInfoSize, kInfoPosition);
    box.add_component<engine::ui::Image>("panel_background");
    engine::Node& textNode = box.create_child(std::string(kText));
    panel_look::Anchored(textNode, {0.5f, 0.5f}, {kInfoSize.x - 160.0f, kInfoSize.y - 120.0f});
    auto& text = textNode.add_component<engine::ui::Text>("", panel_look::kWood);

    auto& ui = overlay.add_component<TutorialUI>();
    ui.infoPanel = &info;
    ui.tutorialText = &text;
    ui.tutoPanel = &highlight;
    ui.circle = &animator;
    ui.circleScaler = &scaler;
    ui.nextButton = std::string(kNextButton);
    next.add_component<ClickAction>([&ui] { ui.Next(); });
}

} // namespace tutorial_overlay
