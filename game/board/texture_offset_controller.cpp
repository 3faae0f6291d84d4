// The scrolling background.
#include "game/board/texture_offset_controller.h"

#include "engine/engine.h"
#include "engine/ui/image.h"

#include <cmath>

// Computes the offset from total time, not from summed frame steps; subtracting the floor wraps
// it, so 1.3 widths become 0.3.
void TextureOffsetController::on_frame(double /*dt*/) {
    const double shift = engine().time().time * static_cast<double>(scrollSpeed);
    offset_ = {static_cast<float>(shift - std::floor(shift)), 0.0f};
    if (rend != nullptr) {
        rend->set_texture_offset({offset_.x, offset_.y});
    }
}
