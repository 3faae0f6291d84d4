// Draws the interface's draw list (engine/ui/draw_list.h) with SDL's renderer: images from the
// texture cache by picture name, texts through the text renderer. An image whose picture the
// cache does not hold is drawn as a rounded shape in a colour of its own (a panel, a button, a
// toast, or one picked from the name), tinted by the image's colour; an image without a
// picture name is a plain rectangle of its colour. The art step replaces the shapes by filling
// the cache.
#pragma once

#include "engine/ui/draw_list.h"
#include "platform/sdl/shapes.h"

#include <SDL.h>

#include <string_view>
#include <vector>

namespace sdl {

class TextRenderer;
class TextureCache;

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
        : renderer_(renderer), textures_(textures), text_(text), shapes_(renderer) {}

    // Draws the items in order on a screen `screen_height` pixels high.
    void draw(const std::vector<engine::ui::UiDrawItem>& items, int screen_height);
    Shapes& shapes() { return shapes_; }

private:
    void draw_image(const engine::ui::UiDrawItem& item, const SDL_FRect& rect);
    void draw_shape(const engine::ui::UiDrawItem& item, const SDL_FRect& rect);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextRenderer& text_;
    Shapes shapes_;
};

// A rectangle of screen pixels (from the bottom-left, y up) as SDL's (from the top-left, y down).
SDL_FRect to_sdl_rect(const engine::ui::Rect& rect, float screen_height);

// The look of an image whose picture is not in the cache: its colour, and the corner radius as
// a fraction of its shorter side.
struct PlaceholderLook {
    SDL_Color color;
    float corner = 0.15f;
};
PlaceholderLook placeholder_look(std::string_view sprite);

} // namespace sdl
