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

// A run of pixels of a repeating texture: `length` pixels from `from` in the texture, drawn
// from `to` in the image.
struct Span {
    int from = 0;
    int to = 0;
    int length = 0;
};

// The runs of an image `size` pixels long whose first pixel is the texture's pixel `start`
// (wrapped into the texture): one, or two when it wraps around the texture's end.
int wrapped_spans(float start, int size, std::array<Span, 2>& spans) {
    const int first = ((static_cast<int>(std::lround(start)) % size) + size) % size;
    spans[0] = {first, 0, size - first};
    if (first == 0) {
        return 1;
    }
    spans[1] = {0, size - first, first};
    return 2;
}

} // namespace

PixelMap::PixelMap(const SDL_FRect& drawn, int width, int height)
    : drawn_(drawn), scale_x_(drawn.w / static_cast<float>(width)),
      scale_y_(drawn.h / static_cast<float>(height)),
      exact_(std::lround(drawn.w) == width && std::lround(drawn.h) == height),
      left_(static_cast<int>(std::lround(drawn.x))), top_(static_cast<int>(std::lround(drawn.y))) {}

SDL_Rect PixelMap::target(const SDL_Rect& part) const {
    if (exact_) {
        return {left_ + part.x, top_ + part.y, part.w, part.h};
    }
    const auto x = [this](int at) {
        return static_cast<int>(std::lround(drawn_.x + static_cast<float>(at) * scale_x_));
    };
    const auto y = [this](int at) {
        return static_cast<int>(std::lround(drawn_.y + static_cast<float>(at) * scale_y_));
    };
    const int left = x(part.x);
    const int top = y(part.y);
    return {left, top, x(part.x + part.w) - left, y(part.y + part.h) - top};
}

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
    const auto has_area = [](const engine::ui::Rect& rect) {
        return rect.width > 0.0f && rect.height > 0.0f; // false for not-a-number too
    };
    for (const UiDrawItem& item : items) {
        if (item.opacity <= 0.0f || !has_area(item.screen_rect) || !has_area(item.drawn_rect)) {
            continue;
        }
        const SDL_FRect laid_out = to_sdl_rect(item.screen_rect, height);
        const SDL_FRect drawn = to_sdl_rect(item.drawn_rect, height);
        if (item.kind == UiDrawItem::Kind::Text) {
            text_.draw(item.text, item.color, laid_out, drawn, item.opacity, textures_, shapes_,
                       TextEdge::Shadow, item.alignment, item.inline_icon);
        } else {
            draw_image(item, laid_out, drawn);
        }
    }
}

void UiRenderer::draw_image(const UiDrawItem& item, const SDL_FRect& laid_out,
                            const SDL_FRect& drawn) {
    const float amount = item.fill == ImageFill::Whole ? 1.0f : item.fill_amount;
    if (amount <= 0.0f || item.color.a * item.opacity <= 0.0f) {
        return;
    }
    // The copy is made at the laid-out size, so a clip that scales the image makes none.
    const int width = static_cast<int>(std::lround(laid_out.w));
    const int height = static_cast<int>(std::lround(laid_out.h));
    SDL_Texture* texture =
        item.sprite.empty() ? nullptr : textures_.find_sized(item.sprite, width, height);
    if (texture == nullptr || width <= 0 || height <= 0) {
        draw_shape(item, drawn);
        return;
    }
    const SDL_Color tint = to_sdl(item.color, item.opacity);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const PixelMap map(drawn, width, height);
    switch (item.fill) {
    case ImageFill::Whole:
        if (item.rotation != 0.0f) {
            // SDL turns clockwise; the picture turns about the centre of where it is drawn.
            SDL_RenderCopyExF(renderer_, texture, nullptr, &drawn, -item.rotation, nullptr,
                              SDL_FLIP_NONE);
        } else {
            draw_wrapped(texture, map, width, height, item.texture_offset);
        }
        break;
    case ImageFill::Horizontal: {
        const int shown = static_cast<int>(std::lround(width * amount));
        const SDL_Rect part{0, 0, shown, height};
        const SDL_Rect target = map.target(part);
        SDL_RenderCopy(renderer_, texture, &part, &target);
        break;
    }
    case ImageFill::Vertical: {
        const int shown = static_cast<int>(std::lround(height * amount));
        const SDL_Rect part{0, height - shown, width, shown};
        const SDL_Rect target = map.target(part);
        SDL_RenderCopy(renderer_, texture, &part, &target);
        break;
    }
    case ImageFill::Radial:
        shapes_.pie(drawn, amount, tint, texture);
        break;
    }
}

void UiRenderer::draw_wrapped(SDL_Texture* texture, const PixelMap& map, int width, int height,
                              engine::ui::Vec2 offset) {
    // The texture's column at the offset shows at the left edge, and its columns wrap around
    // after its right edge; its rows likewise, the offset counted up from the bottom as v is.
    std::array<Span, 2> columns{};
    std::array<Span, 2> rows{};
    const int column_count = wrapped_spans(offset.x * static_cast<float>(width), width, columns);
    const int row_count =
        wrapped_spans((1.0f - offset.y) * static_cast<float>(height), height, rows);
    for (int r = 0; r < row_count; ++r) {
        for (int c = 0; c < column_count; ++c) {
            const Span& column = columns[static_cast<std::size_t>(c)];
            const Span& row = rows[static_cast<std::size_t>(r)];
            const SDL_Rect part{column.from, row.from, column.length, row.length};
            const SDL_Rect target = map.target({column.to, row.to, column.length, row.length});
            SDL_RenderCopy(renderer_, texture, &part, &target);
        }
    }
}

void UiRenderer::draw_shape(const UiDrawItem& item, const SDL_FRect& rect) {
    // At the drawn size: only images without a picture, which the art step leaves few of.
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
