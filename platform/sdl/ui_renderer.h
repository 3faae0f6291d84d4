// Draws the interface's draw list (engine/ui/draw_list.h) with SDL's renderer: images from the
// texture cache by picture name, texts through the text renderer. An image whose picture the
// cache does not hold is drawn as a rounded shape in a colour of its own (a panel, a button, a
// toast, or one picked from the name), tinted by the image's colour; an image without a
// picture name is a plain rectangle of its colour. The art step replaces the shapes by filling
// the cache.
//
// Each item is drawn at its drawn rectangle (where its animators move and scale it), from a
// picture copy or a text laid out at its laid-out size: a clip that scales an element makes no
// new texture a frame, it only copies the same one larger or smaller.
#pragma once

#include "engine/ui/draw_list.h"
#include "platform/sdl/shapes.h"

#include <SDL.h>

#include <string_view>
#include <vector>

namespace sdl {

class TextRenderer;
class TextureCache;

// Places the pixels of a picture copy `width` x `height` in a drawn rectangle (pixels, y down):
// one to one at the rounded position when the rectangle has the copy's size (SDL's fast path),
// scaled otherwise, with every edge rounded once so that neighbouring parts leave no seam.
class PixelMap {
public:
    PixelMap(const SDL_FRect& drawn, int width, int height);
    // Where a part of the copy (pixels from its top-left) is drawn.
    SDL_Rect target(const SDL_Rect& part) const;

private:
    SDL_FRect drawn_;
    float scale_x_;
    float scale_y_;
    bool exact_;
    int left_;
    int top_;
};

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
        : renderer_(renderer), textures_(textures), text_(text), shapes_(renderer) {}

    // Draws the items in order on a screen `screen_height` pixels high.
    void draw(const std::vector<engine::ui::UiDrawItem>& items, int screen_height);
    Shapes& shapes() { return shapes_; }

private:
    void draw_image(const engine::ui::UiDrawItem& item, const SDL_FRect& laid_out,
                    const SDL_FRect& drawn);
    // The whole copy shifted by `offset` (texture_offset, in [0, 1)) and wrapped around: up to
    // four parts of it.
    void draw_wrapped(SDL_Texture* texture, const PixelMap& map, int width, int height,
                      engine::ui::Vec2 offset);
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
