// Moving a text clear of the notch.
// "Adjustement" is kept on purpose, as in CameraAdjustement.
#include "game/ui/text_adjustement.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tall_screen.h"

void TextAdjustement::on_created() {
    if (ShapeOfScreen(*this) != ScreenShape::Tall) {
        return;
    }
    if (auto* rect = node().get_component<engine::ui::RectTransform>()) {
        rect->anchored_position.x += xOffset;
        rect->anchored_position.y += yOffset;
    } else {
        node().transform().x += xOffset;
        node().transform().y += yOffset;
    }
    node().transform().depth = 0.0f;
}
