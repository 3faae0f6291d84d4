// The text of the small effect a plant spawns at each gold cycle: the amount it earned. The
// effect's clip (controller "GoldEffect") calls Destroy at its end, which removes the whole
// effect (the parent of this node); until then the plant does not jump again.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/core/coin.h"

#include <string_view>

namespace engine::ui {
class Text;
}

class GoldText : public engine::Component, public engine::AnimationOperations {
public:
    static constexpr std::string_view kController = "GoldEffect";

    GoldText();

    engine::ui::Text* goldText = nullptr;

    // The text becomes the amount with its currency icon (Coin::ToString).
    void SetItem(Coin amount);
    // Removes the effect: the parent node, or this node when it has none.
    void Destroy();
    // Called by the clip; the effect makes no sound of its own.
    void PlayGoldSound() {}

    // The effect: a node "Sun" holding a child "Text" with the animator of "GoldEffect" (from
    // the loaded animation library), the text, and this component.
    static engine::Template MakeEffectTemplate();
};
