// The look the game's panels share: rectangles laid out in the 1080 x 1920 reference units, the
// parchment's drifting pattern inside its wooden rim, a title in dark wood, and labelled buttons.
// The "Game" scene's screens and the boot's consent panel are dressed with these.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace panel_look {

// The width of the panels' wooden rim, in reference units.
inline constexpr float kPanelRim = 72.0f;
// Dark wood: the titles' colour, and the ink of texts on parchment or sand.
inline constexpr engine::Color kWood{0.42f, 0.24f, 0.1f, 1.0f};

// The rectangle of `node` covering its parent.
engine::ui::RectTransform& Stretched(engine::Node& node);
// A rectangle of `size` canvas units anchored at `anchor` of its parent.
engine::ui::RectTransform& Anchored(engine::Node& node, engine::ui::Vec2 anchor,
                                    engine::ui::Vec2 size, engine::ui::Vec2 position = {});
// The authored animator controller of that name, or none.
std::shared_ptr<const engine::AnimatorController> Controller(std::string_view name);

// A faint pattern drifting slowly over the parchment (inside the rim), under everything added
// after it.
void AddPattern(engine::Node& screen);
// The panel's title below its top edge: `text` until the language manager writes `textId`.
void AddTitle(engine::Node& screen, const std::string& text, const std::string& textId);
// A button of `picture` named `name` whose label shows the text `textId`; a click runs `action`.
engine::Node& AddButton(engine::Node& parent, const std::string& name, const std::string& picture,
                        const std::string& textId, std::function<void()> action);

} // namespace panel_look
