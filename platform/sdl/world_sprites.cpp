// Drawing the world's sprites through the main camera.
#include "platform/sdl/world_sprites.h"

#include "engine/engine.h"
#include "engine/scene/camera_view.h"
#include "platform/sdl/color_convert.h"
#include "platform/sdl/shapes.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/ui_renderer.h"

#include <cmath>

namespace sdl {
namespace {

// A label is laid out in a box this many times wider than its line is tall: wide enough that
// the font is never made smaller to fit it, the text centred in it.
constexpr float kTextBoxWidthInLines = 40.0f;

// A text centred on its place (pixels from the top), one line `size.y` tall as drawn.
void draw_world_text(TextRenderer& text, TextureCache& textures, Shapes& shapes,
                     const engine::SpriteDrawItem& item, SDL_FPoint centre, float pixels_per_unit) {
    const float scale = item.animated_scale;
    if (!(scale > 0.0f)) {
        return;
    }
    // The line's height without the animators' scale, in whole pixels: the size it is kept at.
    const float line = std::round(item.size.y / scale * pixels_per_unit);
    if (line < 1.0f) {
        return;
    }
    const float width = line * kTextBoxWidthInLines;
    const SDL_FRect box{centre.x - width / 2.0f, centre.y - line / 2.0f, width, line};
    const SDL_FRect drawn{centre.x - width * scale / 2.0f, centre.y - line * scale / 2.0f,
                          width * scale, line * scale};
    text.draw(item.text, item.tint, box, drawn, item.opacity, textures, shapes, TextEdge::Outline);
}

} // namespace

void draw_world_sprites(SDL_Renderer* renderer, TextureCache& textures, Shapes& shapes,
                        TextRenderer& text, const engine::SceneTree& tree,
                        const std::vector<engine::SpriteDrawItem>& sprites) {
    if (sprites.empty()) {
        return;
    }
    const float screen_height = static_cast<float>(tree.engine().device().screen().height);
    // The camera's scale, read off the same mapping the pointer uses.
    const float pixels_per_unit =
        engine::world_to_screen(tree, {0.0f, 1.0f}).y - engine::world_to_screen(tree, {}).y;
    if (!(pixels_per_unit > 0.0f)) {
        return;
    }
    for (const engine::SpriteDrawItem& sprite : sprites) {
        const float opacity = sprite.tint.a * sprite.opacity;
        if (opacity <= 0.0f) {
            continue;
        }
        const engine::ui::Vec2 centre =
            engine::world_to_screen(tree, sprite.transform.position.xy());
        if (sprite.is_text()) {
            draw_world_text(text, textures, shapes, sprite, {centre.x, screen_height - centre.y},
                            pixels_per_unit);
            continue;
        }
        const float w = sprite.size.x * pixels_per_unit;
        const float h = sprite.size.y * pixels_per_unit;
        const SDL_FRect rect{centre.x - w / 2.0f, screen_height - centre.y - h / 2.0f, w, h};
        const SDL_Color tint = to_sdl(sprite.tint, sprite.opacity);
        const bool turned = sprite.transform.rotation != 0.0f;
        const int width = static_cast<int>(std::lround(w));
        const int height = static_cast<int>(std::lround(h));
        SDL_Texture* texture = turned ? textures.find(sprite.picture)
                                      : textures.find_sized(sprite.picture, width, height);
        if (texture == nullptr) {
            const PlaceholderLook look = placeholder_look(sprite.picture);
            const SDL_Color color{static_cast<Uint8>(look.color.r * tint.r / 255),
                                  static_cast<Uint8>(look.color.g * tint.g / 255),
                                  static_cast<Uint8>(look.color.b * tint.b / 255),
                                  static_cast<Uint8>(look.color.a * tint.a / 255)};
            shapes.rounded_rect(rect, std::min(w, h) * look.corner, color);
            continue;
        }
        const bool flip_x = sprite.flip_x != (sprite.transform.scale_x < 0.0f);
        const bool flip_y = sprite.flip_y != (sprite.transform.scale_y < 0.0f);
        const auto flip = static_cast<SDL_RendererFlip>((flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (flip_y ? SDL_FLIP_VERTICAL : 0));
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (!turned && flip == SDL_FLIP_NONE) {
            const SDL_Rect at{static_cast<int>(std::lround(rect.x)),
                              static_cast<int>(std::lround(rect.y)), width, height};
            SDL_RenderCopy(renderer, texture, nullptr, &at); // at its own size: the fast path
        } else {
            // SDL turns clockwise on a screen whose y points down; the engine counter-clockwise.
            SDL_RenderCopyExF(renderer, texture, nullptr, &rect, -sprite.transform.rotation,
                              nullptr, flip);
        }
    }
}

} // namespace sdl
