// Rich text drawn with SDL_ttf: each text is laid out (rich_text_layout.h), its runs rendered
// in their colours into one texture (light texts over a soft shadow), and kept while it is shown,
// so that a frame that shows the same texts as the last one only copies textures. Inline icons are
// drawn over it from the texture cache ("text_icon_<N>"), or as a gold coin until the art provides
// them. A text over the world's art (a label above the board) has a dark soft outline instead
// of the shadow, so it reads over light sand and busy plants alike.
#pragma once

#include "engine/core/color.h"
#include "platform/sdl/rich_text_layout.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class Shapes;
class TextureCache;

// How a text stands out from what is behind it.
enum class TextEdge {
    Shadow,  // a light text over a soft shadow down and to the right (the interface's look)
    Outline, // a dark outline all round with a soft shadow under it, whatever the colour
};

class TextRenderer {
public:
    // Opens SDL_ttf and the font file; none with `error` set when either fails.
    static std::unique_ptr<TextRenderer>
    open(SDL_Renderer* renderer, const std::filesystem::path& font_file, std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` (with its markup) centred in `box` (pixels, y down), `base` outside colour
    // tags, at `opacity`.
    void draw(const std::string& text, engine::Color base, const SDL_FRect& box, float opacity,
              TextureCache& icons, Shapes& shapes) {
        draw(text, base, box, box, opacity, icons, shapes);
    }
    // The same, laid out in `box` and drawn moved and scaled into `drawn` (an animated element):
    // the text keeps the texture of its laid-out size, copied larger or smaller.
    // A left-aligned text starts at the box's left edge instead of being centred across it.
    void draw(const std::string& text, engine::Color base, const SDL_FRect& box,
              const SDL_FRect& drawn, float opacity, TextureCache& icons, Shapes& shapes,
              TextEdge edge = TextEdge::Shadow,
              engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center,
              const std::string& inline_icon = {});
    // The layout `draw` uses for a text in a box of that size.
    TextBlock layout(const std::string& text, engine::Color base, float box_width, float box_height,
                     engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center);
    // Ends a frame: texts not drawn for a while give their textures back.
    void end_frame();
    std::size_t cached_texts() const { return cache_.size(); }

private:
    struct Entry {
        TextBlock block;
        SDL_Texture* texture = nullptr; // the runs and their shadow or outline
        int width = 0;
        int height = 0;
        int margin = 0; // pixels of outline left of and above the block's corner
        std::uint64_t last_drawn = 0;
    };

    TextRenderer(SDL_Renderer* renderer, std::filesystem::path font_file)
        : renderer_(renderer), font_file_(std::move(font_file)) {}
    TTF_Font* font(int size);
    // The font at `size` drawing glyphs outlined `outline` pixels wide (a font of its own:
    // the outline is a state of the font that changes its glyphs' sizes).
    TTF_Font* outline_font(int size, int outline);
    FontMetrics metrics();
    // The block's runs in one texture, over a shadow `shadow` pixels down and right (0: none).
    SDL_Texture* render(const TextBlock& block, int shadow);
    // The block's runs in one texture, each inside a dark outline `outline` pixels wide over a
    // softer shadow below it; the texture has `outline` pixels of margin on every side.
    SDL_Texture* render_outlined(const TextBlock& block, int outline);

    SDL_Renderer* renderer_;
    std::filesystem::path font_file_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<int, int>, TTF_Font*> outline_fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
    bool ttf_started_ = false;
};

// The gold coin drawn for an inline icon the art has not provided.
void draw_coin(Shapes& shapes, const SDL_FRect& box, float opacity);

} // namespace sdl
