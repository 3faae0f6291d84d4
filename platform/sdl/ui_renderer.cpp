// Drawing the interface.
#include "platform/sdl/ui_renderer.h"

#include "platform/sdl/color_convert.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace sdl {
namespace {

using engine::ui::ImageFill;
using engine::ui::UiDrawItem;

// Warm garden colours for pictures the art has not drawn yet, picked by name.
constexpr std::array<SDL_Color, 8> kPalette{{
    {244, 162, 89, 255},  // apricot
    {129, 178, 96, 255},  // leaf
    {98, 160, 196, 255},  // sky
    {234, 196, 84, 255},  // sunflower
    {214, 112, 128, 255}, // rose
    {156, 126, 196, 255}, // lavender
    {104, 176, 160, 255}, // mint
    {200, 140, 96, 255},  // clay
}};

std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

SDL_Color multiply(SDL_Color color, engine::Color tint) {
    return {to_byte(color.r / 255.0f * tint.r), to_byte(color.g / 255.0f * tint.g),
            to_byte(color.b / 255.0f * tint.b), to_byte(color.a / 255.0f * tint.a)};
}

} // namespace

SDL_FRect to_sdl_rect(const engine::ui::Rect& rect, float screen_height) {
    return {rect.x, screen_height - rect.y - rect.height, rect.width, rect.height};
}

PlaceholderLook placeholder_look(std::string_view sprite) {
    const auto has = [sprite](std::string_view word) {
        return sprite.find(word) != std::string_view::npos;
    };
    if (sprite.empty()) {
        return {{255, 255, 255, 255}, 0.0f};
    }
    if (has("close")) {
        return {{228, 87, 75, 255}, 0.5f};
    }
    if (has("toast")) {
        return {{34, 30, 26, 210}, 0.3f};
    }
    if (has("panel") || has("background")) {
        return {{47, 93, 80, 255}, 0.04f};
    }
    if (has("button")) {
        return {{243, 156, 50, 255}, 0.3f};
    }
    return {kPalette[name_hash(sprite) % kPalette.size()], 0.15f};
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, int screen_height) {
    const auto height = static_cast<float>(screen_height);
    for (const UiDrawItem& item : items) {
        if (item.opacity <= 0.0f || item.screen_rect.width <= 0.0f ||
            item.screen_rect.height <= 0.0f) {
            continue;
        }
        const SDL_FRect rect = to_sdl_rect(item.screen_rect, height);
        if (item.kind == UiDrawItem::Kind::Text) {
            text_.draw(item.text, item.color, rect, item.opacity, textures_, shapes_);
        } else {
            draw_image(item, rect);
        }
    }
}

void UiRenderer::draw_image(const UiDrawItem& item, const SDL_FRect& rect) {
    const float amount = item.fill == ImageFill::Whole ? 1.0f : item.fill_amount;
    if (amount <= 0.0f || item.color.a * item.opacity <= 0.0f) {
        return;
    }
    const int width = static_cast<int>(std::lround(rect.w));
    const int height = static_cast<int>(std::lround(rect.h));
    SDL_Texture* texture =
        item.sprite.empty() ? nullptr : textures_.find_sized(item.sprite, width, height);
    if (texture == nullptr || width <= 0 || height <= 0) {
        draw_shape(item, rect);
        return;
    }
    const SDL_Color tint = to_sdl(item.color, item.opacity);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The sized copy is drawn at its own size; a fill shows a part of it.
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    switch (item.fill) {
    case ImageFill::Whole: {
        const SDL_Rect target{left, top, width, height};
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        break;
    }
    case ImageFill::Horizontal: {
        const int shown = static_cast<int>(std::lround(width * amount));
        const SDL_Rect part{0, 0, shown, height};
        const SDL_Rect target{left, top, shown, height};
        SDL_RenderCopy(renderer_, texture, &part, &target);
        break;
    }
    case ImageFill::Vertical: {
        const int shown = static_cast<int>(std::lround(height * amount));
        const SDL_Rect part{0, height - shown, width, shown};
        const SDL_Rect target{left, top + height - shown, width, shown};
        SDL_RenderCopy(renderer_, texture, &part, &target);
        break;
    }
    case ImageFill::Radial:
        shapes_.pie(rect, amount, tint, texture);
        break;
    }
}

void UiRenderer::draw_shape(const UiDrawItem& item, const SDL_FRect& rect) {
    const PlaceholderLook look = placeholder_look(item.sprite);
    const SDL_Color color = multiply(look.color, item.color);
    const float opacity = item.opacity;
    const float radius = std::min(rect.w, rect.h) * look.corner;
    const float amount = item.fill_amount;
    switch (item.fill) {
    case ImageFill::Whole:
        shapes_.rounded_rect(rect, radius, color, opacity);
        break;
    case ImageFill::Horizontal:
        shapes_.rounded_rect({rect.x, rect.y, rect.w * amount, rect.h}, radius, color, opacity);
        break;
    case ImageFill::Vertical:
        shapes_.rounded_rect({rect.x, rect.y + rect.h * (1.0f - amount), rect.w, rect.h * amount},
                             radius, color, opacity);
        break;
    case ImageFill::Radial:
        shapes_.pie(rect, amount, {color.r, color.g, color.b, to_byte(color.a / 255.0f * opacity)},
                    nullptr);
        break;
    }
}

} // namespace sdl
