// The gold effect's text.
#include "game/board/gold_text.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

#include <string>

namespace {

constexpr engine::Color kGoldColor{1.0f, 0.86f, 0.36f, 1.0f};
constexpr float kLineHeight = 0.6f; // world units; a plant is 1.8 tall

} // namespace

GoldText::GoldText() {
    animation_operation("Destroy", [this] { Destroy(); });
    // Bound to an empty body, so the clip's sound event has a handler that does nothing.
    animation_operation("PlayGoldSound", [this] { PlayGoldSound(); });
}

void GoldText::SetItem(Coin amount) {
    if (goldText != nullptr) {
        goldText->set_text(amount.ToString());
    }
}

void GoldText::Destroy() {
    // In the template below this component sits on the child "Text", so destroying its own node
    // alone would leave the empty "Sun" node in the scene.
    engine::Node& effect = node().parent() != nullptr ? *node().parent() : node();
    effect.destroy();
}

engine::Template GoldText::MakeEffectTemplate() {
    return {"Sun", [](engine::Node& sun) {
                engine::Node& label = sun.create_child("Text");
                // Looked up each time an effect is built, not when the template is made. With no
                // library loaded the animator is given a null controller.
                const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
                label.add_component<engine::Animator>(
                    library != nullptr ? library->controller(kController) : nullptr);
                // Warm gold over the front end's dark outline, a third of a plant's height.
                auto& text = label.add_component<engine::ui::Text>(std::string(), kGoldColor);
                text.world_line_height = kLineHeight;
                // The text starts empty, and SetItem can fill it only because this pointer is set
                // here.
                label.add_component<GoldText>().goldText = &text;
            }};
}
