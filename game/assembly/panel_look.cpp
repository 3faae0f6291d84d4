// The shared pieces of the panels' look.
#include "game/assembly/panel_look.h"

#include "engine/animation/animation_library.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/texture_offset_controller.h"
#include "game/ui/click_action.h"
#include "game/ui/update_text_language.h"

#include <utility>

namespace panel_look {

// Supplies the building blocks the panels are assembled from. Stretched and Anchored each add a
// rectangle to a node that has none yet, and the other helpers create a child, place it with one
// of them and then add its picture, text or behaviour. AddButton leaves the button itself
// unplaced, so its caller has to follow with a rectangle.
engine::ui::RectTransform& Stretched(engine::Node& node) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.stretch();
    return rect;
}

engine::ui::RectTransform& Anchored(engine::Node& node, engine::ui::Vec2 anchor,
                                    engine::ui::Vec2 size, engine::ui::Vec2 position) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    // Equal anchors make `size_delta` the full size, and the matching pivot makes the position an
    // offset from that same point. A title at {0.5, 1} with y -210 and height 140 covers 210 to
    // 350 below its parent's top edge.
    rect.anchor_min = anchor;
    rect.anchor_max = anchor;
    rect.pivot = anchor;
    rect.size_delta = size;
    rect.anchored_position = position;
    return rect;
}

// Returns null when no animation library is current, so callers must accept a missing controller.
std::shared_ptr<const engine::AnimatorController> Controller(std::string_view name) {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
    return library != nullptr ? library->controller(name) : nullptr;
}

void AddPattern(engine::Node& screen) {
    engine::Node& pattern = screen.create_child("Pattern");
    auto& rect = Stretched(pattern);
    rect.set_offset_min({kPanelRim, kPanelRim});
    rect.set_offset_max({-kPanelRim, -kPanelRim});
    auto& patternImage = pattern.add_component<engine::ui::Image>("panel_pattern");
    // The pattern covers nearly the whole panel and must not take clicks.
    patternImage.set_raycast_target(false);
    auto& scroll = pattern.add_component<TextureOffsetController>();
    scroll.scrollSpeed = 0.02f;
    scroll.rend = &patternImage;
}

void AddTitle(engine::Node& screen, const std::string& text, const std::string& textId) {
    engine::Node& title = screen.create_child("Title");
    // Below the close button, which takes the top right corner.
    Anchored(title, {0.5f, 1.0f}, {900.0f, 140.0f}, {0.0f, -210.0f});
    // Dark wood on the pale parchment.
    title.add_component<engine::ui::Text>(text, kWood);
    // An empty id leaves `text` as a fixed title that no language change rewrites.
    if (!textId.empty()) {
        title.add_component<UpdateTextLanguage>().textId = textId;
    }
}

engine::Node& AddButton(engine::Node& parent, const std::string& name, const std::string& picture,
                        const std::string& textId, std::function<void()> action) {
    engine::Node& button = parent.create_child(name);
    button.add_component<engine::ui::Image>(picture);
    button.add_component<engine::ui::Button>();
    button.add_component<ClickAction>(std::move(action));
    engine::Node& label = button.create_child("Label");
    Stretched(label);
    // The id stands in as the text until the language component writes the translation.
    label.add_component<engine::ui::Text>(textId);
    label.add_component<UpdateTextLanguage>().textId = textId;
    return button;
}

} // namespace panel_look
