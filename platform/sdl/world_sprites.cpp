// Drawing the world's sprites through the main camera.
#include "platform/sdl/world_sprites.h"

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "platform/sdl/color_convert.h"
#include "platform/sdl/shapes.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/ui_renderer.h"

#include <cmath>

namespace sdl {

std::optional<WorldView> main_camera_view(const engine::SceneTree& tree) {
    const engine::Camera* camera = engine::Camera::main(tree);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Transform& at = camera->node().transform();
    return WorldView{at.x, at.y, camera->view_height()};
}

void draw_world_sprites(SDL_Renderer* renderer, TextureCache& textures, Shapes& shapes,
                        const WorldView& view, int width, int height,
                        const std::vector<WorldSprite>& sprites) {
    if (view.height <= 0.0f || width <= 0 || height <= 0) {
        return;
    }
    const float pixels_per_unit = static_cast<float>(height) / view.height;
    for (const WorldSprite& sprite : sprites) {
        if (sprite.tint.a <= 0.0f) {
            continue;
        }
        SDL_Texture* texture = textures.find(sprite.picture);
        float world_w = sprite.width;
        float world_h = sprite.height;
        if (world_w <= 0.0f || world_h <= 0.0f) {
            int texture_w = static_cast<int>(kPixelsPerUnit);
            int texture_h = static_cast<int>(kPixelsPerUnit);
            if (texture != nullptr) {
                SDL_QueryTexture(texture, nullptr, nullptr, &texture_w, &texture_h);
            }
            world_w = static_cast<float>(texture_w) / kPixelsPerUnit;
            world_h = static_cast<float>(texture_h) / kPixelsPerUnit;
        }
        const float w = world_w * std::abs(sprite.scale_x) * pixels_per_unit;
        const float h = world_h * std::abs(sprite.scale_y) * pixels_per_unit;
        const float cx =
            static_cast<float>(width) / 2.0f + (sprite.x - view.center_x) * pixels_per_unit;
        const float cy =
            static_cast<float>(height) / 2.0f - (sprite.y - view.center_y) * pixels_per_unit;
        const SDL_FRect rect{cx - w / 2.0f, cy - h / 2.0f, w, h};
        const SDL_Color tint = to_sdl(sprite.tint);
        if (texture == nullptr) {
            const PlaceholderLook look = placeholder_look(sprite.picture);
            const SDL_Color color{static_cast<Uint8>(look.color.r * tint.r / 255),
                                  static_cast<Uint8>(look.color.g * tint.g / 255),
                                  static_cast<Uint8>(look.color.b * tint.b / 255),
                                  static_cast<Uint8>(look.color.a * tint.a / 255)};
            shapes.rounded_rect(rect, std::min(w, h) * look.corner, color);
            continue;
        }
        const bool flip_x = sprite.flip_x != (sprite.scale_x < 0.0f);
        const bool flip_y = sprite.flip_y != (sprite.scale_y < 0.0f);
        const auto flip = static_cast<SDL_RendererFlip>((flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (flip_y ? SDL_FLIP_VERTICAL : 0));
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // SDL turns clockwise on a screen whose y points down.
        SDL_RenderCopyExF(renderer, texture, nullptr, &rect, -sprite.rotation, nullptr, flip);
    }
}

} // namespace sdl
