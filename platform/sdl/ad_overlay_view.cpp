// Drawing the ad overlay.
#include "platform/sdl/ad_overlay_view.h"

#include "platform/sdl/shapes.h"
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sdl {

using Phase = engine::OverlayAdNetwork::Phase;

// Paints the ad overlay from back to front, with the phase choosing what the dial shows: a ring
// with the seconds left while playing, a tick once past that. The countdown's length is the one
// thing kept between draws, and the ring's share is worked out from it. draw takes the button's
// rectangle from close_button, so callers asking with the same window size get the spot that is
// painted.
SDL_FRect AdOverlayView::close_button(int width, int height) {
    // The shorter side sets the size, with a floor of 32 pixels. At 1000 x 500 the side is 55 and
    // the margin 22, so the button starts at x = 923.
    const float side = std::max(32.0f, 0.11f * static_cast<float>(std::min(width, height)));
    const float margin = side * 0.4f;
    return {static_cast<float>(width) - side - margin, margin, side, side};
}

void AdOverlayView::draw(const engine::OverlayAdNetwork::Overlay& overlay, int width, int height,
                         Shapes& shapes, TextRenderer& text, TextureCache& textures) {
    if (overlay.phase == Phase::Hidden) {
        // Forgets the old length, so that a shorter countdown next time starts with a full ring.
        countdown_length_ = 0.0;
        return;
    }
    // The largest value seen stands for the full length: after 30 seconds, a reading of 12 leaves
    // it at 30 and the ring at 12 / 30 = 0.4.
    countdown_length_ = std::max(countdown_length_, overlay.seconds_left);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Dividing the height by 1.6 keeps the card, 1.24 units tall, inside wide windows: 800 x 800
    // gives a unit of 500 and a card of 420 x 620.
    const float unit = std::min(w, h / 1.6f);
    shapes.rounded_rect({0.0f, 0.0f, w, h}, 0.0f, {12, 18, 16, 225});

    const SDL_FRect card{(w - unit * 0.84f) / 2.0f, h * 0.5f - unit * 0.62f, unit * 0.84f,
                         unit * 1.24f};
    shapes.rounded_rect(card, unit * 0.06f, {255, 244, 220, 255});
    const SDL_FRect band{card.x, card.y, card.w, card.h * 0.2f};
    shapes.rounded_rect(band, unit * 0.06f, {243, 156, 50, 255});
    // Squares off the band's lower corners, leaving just the top ones rounded to match the card.
    shapes.rounded_rect({band.x, band.y + band.h * 0.5f, band.w, band.h * 0.5f}, 0.0f,
                        {243, 156, 50, 255});
    text.draw(overlay.captions.title, engine::Color::white(),
              {band.x, band.y + band.h * 0.15f, band.w, band.h * 0.7f}, 1.0f, textures, shapes);

    const float dial_radius = unit * 0.24f;
    const float dial_x = card.x + card.w / 2.0f;
    const float dial_y = card.y + card.h * 0.5f;
    shapes.circle(dial_x, dial_y, dial_radius, {226, 208, 176, 255});
    const SDL_FRect caption{card.x + card.w * 0.08f, card.y + card.h * 0.78f, card.w * 0.84f,
                            card.h * 0.12f};
    const engine::Color ink{0.28f, 0.2f, 0.12f, 1.0f};
    if (overlay.phase == Phase::Playing) {
        const float left = countdown_length_ > 0.0
                               ? static_cast<float>(overlay.seconds_left / countdown_length_)
                               : 0.0f;
        shapes.ring(dial_x, dial_y, dial_radius * 0.78f, dial_radius, left, {129, 178, 96, 255});
        // Covers the dial's middle in the card's colour, leaving a band for the ring. It has to
        // come before the number, which is drawn on top.
        shapes.circle(dial_x, dial_y, dial_radius * 0.78f, {255, 244, 220, 255});
        // Rounding up shows 1 while 0.2 seconds are left, so 0 appears only when the time is gone.
        const int seconds = static_cast<int>(std::ceil(overlay.seconds_left));
        text.draw(std::to_string(seconds), ink,
                  {dial_x - dial_radius * 0.6f, dial_y - dial_radius * 0.5f, dial_radius * 1.2f,
                   dial_radius},
                  1.0f, textures, shapes);
        text.draw(overlay.captions.countdown_for(seconds), ink, caption, 1.0f, textures, shapes);
    } else {
        shapes.circle(dial_x, dial_y, dial_radius, {129, 178, 96, 255});
        const float tick = dial_radius * 0.18f;
        const SDL_Color white{255, 255, 255, 255};
        shapes.line({dial_x - dial_radius * 0.42f, dial_y + dial_radius * 0.02f},
                    {dial_x - dial_radius * 0.1f, dial_y + dial_radius * 0.34f}, tick, white);
        shapes.line({dial_x - dial_radius * 0.14f, dial_y + dial_radius * 0.34f},
                    {dial_x + dial_radius * 0.46f, dial_y - dial_radius * 0.3f}, tick, white);
        text.draw(overlay.captions.earned, ink, caption, 1.0f, textures, shapes);
    }

    if (overlay.close_button) {
        const SDL_FRect close = close_button(width, height);
        const float cx = close.x + close.w / 2.0f;
        const float cy = close.y + close.h / 2.0f;
        const float r = close.w / 2.0f;
        shapes.circle(cx, cy, r, {255, 255, 255, 235});
        // The smaller red disc leaves a white rim around the button.
        shapes.circle(cx, cy, r * 0.86f, {228, 87, 75, 255});
        const float arm = r * 0.38f;
        const SDL_Color white{255, 255, 255, 255};
        shapes.line({cx - arm, cy - arm}, {cx + arm, cy + arm}, r * 0.18f, white);
        shapes.line({cx - arm, cy + arm}, {cx + arm, cy - arm}, r * 0.18f, white);
    }
}

} // namespace sdl
