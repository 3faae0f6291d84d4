// Draws the desktop's rewarded "video" (engine/ads/overlay_ad_network.h) over the whole window:
// the game dimmed, a card with the countdown running round a dial, the reward once it is
// earned, and the close button in the top-right corner. The network holds all the state; this
// only draws it and says where the close button is.
#pragma once

#include "engine/ads/overlay_ad_network.h"

#include <SDL.h>

namespace sdl {

class Shapes;
class TextRenderer;
class TextureCache;

class AdOverlayView {
public:
    // Draws the overlay on a screen of that many pixels; nothing while it is hidden.
    void draw(const engine::OverlayAdNetwork::Overlay& overlay, int width, int height,
              Shapes& shapes, TextRenderer& text, TextureCache& textures);
    // The close button on a screen of that many pixels (from the top-left, y down).
    static SDL_FRect close_button(int width, int height);

private:
    double countdown_length_ = 0.0; // the longest countdown seen in this showing
};

} // namespace sdl
