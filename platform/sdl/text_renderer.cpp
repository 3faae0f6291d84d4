// Rendering rich text with SDL_ttf.
#include "platform/sdl/text_renderer.h"

#include "platform/sdl/color_convert.h"
#include "platform/sdl/shapes.h"
#include "platform/sdl/texture_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdl {
namespace {

// A text not drawn for this many frames is forgotten.
constexpr std::uint64_t kFramesKept = 120;

// Joins all that decides the texture: text, colour, box size, edge and alignment. An opaque white,
// left-aligned, outlined text in a 200x40 box ends in "ffffffff", a separator and "200x40ol".
// Opacity, the drawn box and the icon override are left out, so a fading or scaling text keeps one
// entry. A new input that changes the pixels or the layout must be added here.
std::string cache_key(const std::string& text, engine::Color base, int width, int height,
                      TextEdge edge, engine::ui::TextAlignment alignment) {
    // At its longest the suffix takes 35 characters and the final null: two separators, eight hex
    // digits, two ints of up to 11 characters, the "x" and two flags.
    char suffix[64];
    const SDL_Color color = to_sdl(base);
    std::snprintf(suffix, sizeof suffix, "\x1f%02x%02x%02x%02x\x1f%dx%d%s%s", color.r, color.g,
                  color.b, color.a, width, height, edge == TextEdge::Outline ? "o" : "",
                  alignment == engine::ui::TextAlignment::Left ? "l" : "");
    return text + suffix;
}

// Light texts get a soft shadow beneath them, so they read on light art too.
bool casts_shadow(engine::Color color) {
    // The weights add up to 1 and follow how bright each channel looks: yellow (1, 1, 0) gives
    // 0.886 and gets a shadow, pure red gives 0.299 and does not. Alpha plays no part.
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.6f;
}

} // namespace

// The object exists before SDL_ttf starts, so each early return cleans up through the destructor,
// which does only as much as was begun.
std::unique_ptr<TextRenderer> TextRenderer::open(SDL_Renderer* renderer,
                                                 const std::filesystem::path& font_file,
                                                 std::string& error) {
    std::unique_ptr<TextRenderer> text(new TextRenderer(renderer, font_file));
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return nullptr;
    }
    // Set right after TTF_Init succeeds, so that the destructor pairs it with TTF_Quit even when
    // the font then fails to open.
    text->ttf_started_ = true;
    // Opening one size proves the file usable; that font stays in fonts_ for later layouts. The
    // error text is read before the return destroys the object and quits SDL_ttf.
    if (text->font(kSmallestFontSize) == nullptr) {
        error = font_file.string() + ": the font cannot be opened: " + TTF_GetError();
        return nullptr;
    }
    return text;
}

// The renderer must still exist here, as the cached textures belong to it. Fonts have to be closed
// before TTF_Quit, which ends the library they live in.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache_) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
    for (auto& [size, font] : outline_fonts_) {
        TTF_CloseFont(font);
    }
    if (ttf_started_) {
        TTF_Quit();
    }
}

// Opens each size once and keeps it until the destructor, so callers must not close what they get.
// A failed open is not stored: null comes back and the next call tries again.
TTF_Font* TextRenderer::font(int size) {
    if (auto found = fonts_.find(size); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened = TTF_OpenFont(font_file_.c_str(), size);
    if (opened != nullptr) {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        fonts_.emplace(size, opened);
    }
    return opened;
}

TTF_Font* TextRenderer::outline_font(int size, int outline) {
    // Both numbers are needed in the key: size 27 with an outline of 3 and size 27 with an outline
    // of 2 have different glyphs.
    const std::pair key{size, outline};
    if (auto found = outline_fonts_.find(key); found != outline_fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened = TTF_OpenFont(font_file_.c_str(), size);
    if (opened != nullptr) {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(opened, outline);
        outline_fonts_.emplace(key, opened);
    }
    return opened;
}

// The two functions measure with the same cached fonts that render draws with, so run positions
// fit the glyphs. They hold `this` and must not outlive the renderer. Without a font, a text
// measures 0 wide and a line is as high as the font size.
FontMetrics TextRenderer::metrics() {
    return {[this](std::string_view text, int size) {
                TTF_Font* at_size = font(size);
                int width = 0;
                if (at_size != nullptr && !text.empty()) {
                    // SDL_ttf needs a null-terminated string, which a string_view does not
                    // promise, hence the copy.
                    TTF_SizeUTF8(at_size, std::string(text).c_str(), &width, nullptr);
                }
                return static_cast<float>(width);
            },
            [this](int size) {
                TTF_Font* at_size = font(size);
                return static_cast<float>(at_size != nullptr ? TTF_FontLineSkip(at_size) : size);
            }};
}

TextBlock TextRenderer::layout(const std::string& text, engine::Color base, float box_width,
                               float box_height, engine::ui::TextAlignment alignment) {
    return layout_rich_text(engine::ui::parse_rich_text(text, base), box_width, box_height,
                            metrics(), alignment);
}

// Gives a new texture that the caller owns, or null when the block is empty or a font, surface or
// texture is not to be had. Sizes round up so no edge is cut: a block of 100.2 by 30 with a shadow
// of 2 makes a texture of 103 by 32.
SDL_Texture* TextRenderer::render(const TextBlock& block, int shadow) {
    const int width = static_cast<int>(std::ceil(block.width)) + shadow;
    const int height = static_cast<int>(std::ceil(block.height)) + shadow;
    TTF_Font* at_size = font(block.font_size);
    if (width <= shadow || height <= shadow || at_size == nullptr) {
        return nullptr;
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    // Starts fully transparent, so that only glyphs and shadow show once the texture is blended on
    // screen.
    SDL_FillRect(canvas, nullptr, 0);
    // The shadow first (runs never overlap, so each is copied as it is), then the glyphs over it.
    for (const bool is_shadow : {true, false}) {
        if (is_shadow && shadow == 0) {
            continue;
        }
        for (const PlacedRun& run : block.runs) {
            // Sprite runs leave a gap here; draw puts their pictures over the texture.
            if (run.kind != engine::ui::TextRun::Kind::Text || run.text.empty()) {
                continue;
            }
            const SDL_Color color =
                is_shadow ? SDL_Color{40, 24, 10, to_byte(0.45f * run.color.a)} : to_sdl(run.color);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(at_size, run.text.c_str(), color);
            if (glyphs == nullptr) {
                continue;
            }
            // The copied shadow keeps its colour where glyph edges are half covered; blending it
            // onto transparent black would darken them. The glyphs must blend, or their clear
            // pixels would erase the shadow.
            SDL_SetSurfaceBlendMode(glyphs, is_shadow ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const int offset = is_shadow ? shadow : 0;
            SDL_Rect at{static_cast<int>(std::lround(run.x)) + offset,
                        static_cast<int>(std::lround(run.y)) + offset, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    // The texture has its own copy of the pixels, so the canvas can go whether or not the texture
    // was made.
    SDL_FreeSurface(canvas);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// Works like render but in three passes and with a second, outlined font. A block of 100 by 30
// with an outline of 3 has a drop of 1 and makes a texture of 106 by 37: the outline on both
// sides, plus the drop at the bottom.
SDL_Texture* TextRenderer::render_outlined(const TextBlock& block, int outline) {
    // The shadow is the outline again, a little lower and fainter: a soft edge under the text.
    const int drop = std::max(1, outline / 2);
    const int width = static_cast<int>(std::ceil(block.width)) + 2 * outline;
    const int height = static_cast<int>(std::ceil(block.height)) + 2 * outline + drop;
    TTF_Font* plain = font(block.font_size);
    TTF_Font* outlined = outline_font(block.font_size, outline);
    if (block.runs.empty() || plain == nullptr || outlined == nullptr) {
        return nullptr;
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, 0);
    struct Pass {
        TTF_Font* font;
        int right; // pixels from the run's place in the block
        int down;
        bool edge;
        float alpha;
    };
    // An outlined glyph is `outline` pixels larger on every side than the plain one, so it is
    // blitted at the canvas's corner where the plain glyph goes `outline` pixels in.
    const Pass passes[] = {{outlined, 0, drop, true, 0.45f},
                           {outlined, 0, 0, true, 0.9f},
                           {plain, outline, outline, false, 1.0f}};
    // Passes are the outer loop so that every run's shadow and outline lie beneath all plain
    // glyphs. With the loops swapped, the outline of one run would cover the edge of the glyphs
    // before it.
    for (const Pass& pass : passes) {
        for (const PlacedRun& run : block.runs) {
            if (run.kind != engine::ui::TextRun::Kind::Text || run.text.empty()) {
                continue;
            }
            const SDL_Color color = pass.edge
                                        ? SDL_Color{44, 26, 10, to_byte(pass.alpha * run.color.a)}
                                        : to_sdl(run.color);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(pass.font, run.text.c_str(), color);
            if (glyphs == nullptr) {
                continue;
            }
            // Outlines of neighbouring runs reach into each other, so even the shadow pass blends;
            // a plain copy would wipe out the neighbour with clear pixels.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{static_cast<int>(std::lround(run.x)) + pass.right,
                        static_cast<int>(std::lround(run.y)) + pass.down, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// Finds or makes the entry for this text, marks it as drawn, places its texture in `drawn` and
// then draws the inline icons one by one. Layout and glyph rendering happen only when the key is
// new.
void TextRenderer::draw(const std::string& text, engine::Color base, const SDL_FRect& box,
                        const SDL_FRect& drawn, float opacity, TextureCache& icons, Shapes& shapes,
                        TextEdge edge, engine::ui::TextAlignment alignment,
                        const std::string& inline_icon) {
    // Written as a negated test so that a NaN in the drawn size also ends here, since every
    // comparison with NaN is false.
    if (text.empty() || opacity <= 0.0f || box.w < 1.0f || box.h < 1.0f ||
        !(drawn.w > 0.0f && drawn.h > 0.0f)) {
        return;
    }
    // Whole pixels keep the key steady: boxes 199.8 and 200.3 wide share one entry and one layout.
    const int box_width = static_cast<int>(std::lround(box.w));
    const int box_height = static_cast<int>(std::lround(box.h));
    const std::string key = cache_key(text, base, box_width, box_height, edge, alignment);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        Entry entry;
        entry.block = layout(text, base, static_cast<float>(box_width),
                             static_cast<float>(box_height), alignment);
        if (edge == TextEdge::Outline) {
            // The outline grows with the font: size 27 gives 3 pixels, and sizes below 18 give 1.
            entry.margin = std::max(1, entry.block.font_size / 9);
            entry.texture = render_outlined(entry.block, entry.margin);
        } else {
            // The base colour alone decides, whatever colours the tags give to single runs. Size
            // 48 gives a shadow of 3 pixels, and sizes below 32 give 1.
            const int shadow =
                casts_shadow(base) ? std::max(1, static_cast<int>(entry.block.font_size / 16)) : 0;
            entry.texture = render(entry.block, shadow);
        }
        if (entry.texture != nullptr) {
            // The texture's size includes shadow or outline, so it differs from the block's size,
            // which the centring below uses.
            SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
        }
        // Stored even without a texture, so the layout is not repeated and the icons can still be
        // drawn.
        found = cache_.emplace(key, std::move(entry)).first;
    }
    Entry& entry = found->second;
    entry.last_drawn = frame_;
    const TextBlock& block = entry.block;
    // Where the laid-out text sits in its box, carried into the drawn box.
    const bool own_size = std::lround(drawn.w) == box_width && std::lround(drawn.h) == box_height;
    // A box 200 wide drawn 100 wide gives 0.5. The two axes scale apart, so an element may be
    // squashed.
    const float scale_x = own_size ? 1.0f : drawn.w / box.w;
    const float scale_y = own_size ? 1.0f : drawn.h / box.h;
    // Measured in the unscaled box: a block 120 wide in a box of 200 is indented by 40, which at
    // scale 0.5 becomes 20 pixels on screen.
    const float indent =
        alignment == engine::ui::TextAlignment::Left ? 0.0f : (box.w - block.width) / 2.0f;
    // Rounding puts texture pixels exactly on screen pixels and keeps resting text sharp; a scaled
    // text keeps its fractions so that it moves smoothly.
    const float left = own_size ? std::round(drawn.x + indent) : drawn.x + indent * scale_x;
    const float top = own_size ? std::round(drawn.y + (box.h - block.height) / 2.0f)
                               : drawn.y + (box.h - block.height) / 2.0f * scale_y;
    if (entry.texture != nullptr) {
        // The texture remembers its last alpha, so it has to be set at each draw, also at full
        // opacity.
        SDL_SetTextureAlphaMod(entry.texture, to_byte(opacity));
        if (own_size) {
            // At its own size and, unless fading, without a colour to multiply: the fast copy.
            const SDL_Rect where{static_cast<int>(left) - entry.margin,
                                 static_cast<int>(top) - entry.margin, entry.width, entry.height};
            SDL_RenderCopy(renderer_, entry.texture, nullptr, &where);
        } else {
            // Moving back by the margin puts the plain glyphs, not their outline, at the block's
            // corner. The margin scales too: 3 pixels at 0.5 become 1.5.
            const SDL_FRect where{left - static_cast<float>(entry.margin) * scale_x,
                                  top - static_cast<float>(entry.margin) * scale_y,
                                  static_cast<float>(entry.width) * scale_x,
                                  static_cast<float>(entry.height) * scale_y};
            SDL_RenderCopyF(renderer_, entry.texture, nullptr, &where);
        }
    }
    for (const PlacedRun& run : block.runs) {
        if (run.kind != engine::ui::TextRun::Kind::Sprite) {
            continue;
        }
        const SDL_FRect icon{left + run.x * scale_x, top + run.y * scale_y, run.width * scale_x,
                             run.height * scale_y};
        // A run's own alpha multiplies the opacity of the whole text: 0.5 of 0.5 leaves 0.25.
        const float icon_opacity = opacity * run.color.a;
        // A given `inline_icon` replaces the picture of every sprite run in the text. If the cache
        // lacks it, the run's own numbered icon is tried, and then the coin.
        SDL_Texture* picture = inline_icon.empty() ? nullptr : icons.find(inline_icon);
        if (picture == nullptr) {
            picture = icons.find(TextureCache::text_icon_name(run.sprite));
        }
        if (picture != nullptr) {
            SDL_SetTextureAlphaMod(picture, to_byte(icon_opacity));
            SDL_RenderCopyF(renderer_, picture, nullptr, &icon);
        } else {
            draw_coin(shapes, icon, icon_opacity);
        }
    }
}

// Meant to be called once a frame, since the age of an entry is counted in these calls. A text
// last drawn at frame 10 is still there when the count reaches 130 and goes at 131. Fonts are not
// aged.
void TextRenderer::end_frame() {
    ++frame_;
    for (auto at = cache_.begin(); at != cache_.end();) {
        if (frame_ - at->second.last_drawn > kFramesKept) {
            if (at->second.texture != nullptr) {
                SDL_DestroyTexture(at->second.texture);
            }
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            at = cache_.erase(at);
        } else {
            ++at;
        }
    }
}

void draw_coin(Shapes& shapes, const SDL_FRect& box, float opacity) {
    // The coin stays round in any box: in one of 40 by 20 it is 20 across and starts 10 from the
    // left.
    const float side = std::min(box.w, box.h);
    const float r = side / 2.0f;
    // A disc at (x, y) from the coin's centre, both in radii of the coin.
    const auto disc = [r](float x, float y, float radius, SDL_Color color) {
        return ShapeLayer{
            {r + (x - radius) * r, r + (y - radius) * r, 2.0f * radius * r, 2.0f * radius * r},
            radius * r,
            color};
    };
    // The second disc sits 0.06 above the centre, so the dark rim shows 0.08 of a radius at the
    // top and 0.2 at the bottom, which makes the coin look thick. The last one is a small glint at
    // the upper left.
    const std::vector<ShapeLayer> layers{
        disc(0.0f, 0.0f, 1.0f, {196, 120, 22, 255}),
        disc(0.0f, -0.06f, 0.86f, {247, 184, 46, 255}),
        disc(0.0f, 0.0f, 0.6f, {255, 214, 90, 255}),
        disc(-0.28f, -0.3f, 0.16f, {255, 246, 200, 255}),
    };
    shapes.composed("coin",
                    {box.x + (box.w - side) / 2.0f, box.y + (box.h - side) / 2.0f, side, side},
                    layers, opacity);
}

} // namespace sdl
