// Building the tutorial overlay.
#include "game/assembly/tutorial_overlay.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/board/board_scene.h"
#include "game/tutorial_scripts/scripted_tutorial.h"
#include "game/tutorial_scripts/tutorial_ui.h"
#include "game/ui/click_action.h"

#include <string>

namespace tutorial_overlay {
namespace {

constexpr int kCircleCanvasOrder = 5; // above the screens' canvas, under the console's
constexpr engine::ui::Vec2 kInfoSize{960.0f, 420.0f};
constexpr engine::ui::Vec2 kInfoPosition{0.0f, 260.0f};

} // namespace

void Build(engine::Scene& scene, engine::Node& board, engine::Node& canvas) {
    engine::Node& center = board.create_child(std::string(ScriptedTutorial::kCenterTarget));
    center.transform().y = board_scene::kGridY;

    // The overlay's own node keeps the component running while the highlight is hidden. The
    // circle is on a canvas of its own above the screens' (so that it shows over a panel's
    // button too), in the screen's pixels, and lets the pointer through to what it circles.
    engine::Node& overlay = scene.create_node(std::string(kOverlay));
    engine::Node& highlight = overlay.create_child("TutoPanel");
    auto& circleCanvas = highlight.add_component<engine::ui::Canvas>();
    circleCanvas.sorting_order = kCircleCanvasOrder;
    circleCanvas.receives_pointer = false;
    engine::Node& scaler = highlight.create_child("TutorialCircleScaler");
    auto& scalerRect = scaler.add_component<engine::ui::RectTransform>();
    scalerRect.anchor_min = scalerRect.anchor_max = scalerRect.pivot = {0.0f, 0.0f};
    engine::Node& circle = scaler.create_child(std::string(kCircle));
    panel_look::Stretched(circle);
    circle.add_component<engine::ui::Image>("tutorial_circle").set_raycast_target(false);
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
