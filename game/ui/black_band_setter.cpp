// Hiding the black bands where the screen is not tall.
#include "game/ui/black_band_setter.h"

#include "engine/scene/node.h"
#include "game/ui/tall_screen.h"

void BlackBandSetter::on_created() {
    if (ShapeOfScreen(*this) != ScreenShape::Tall) {
        node().set_active(false);
    }
}
