// Rich text drawn with SDL_ttf: each text is laid out (rich_text_layout.h), its runs rendered
// in their colours into one texture (light texts over a soft shadow), and kept while it is shown,
// so that a frame that shows the same texts as the last one only copies textures. Inline icons are
// drawn over it from the texture cache ("text_icon_<N>"), or as a gold coin until the art provides
// them.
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

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class Shapes;
class TextureCache;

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
    void draw(const std::string& text, engine::Color base, const SDL_FRect& box,
              const SDL_FRect& drawn, float opacity, TextureCache& icons, Shapes& shapes);
    // The layout `draw` uses for a text in a box of that size.
    TextBlock layout(const std::string& text, engine::Color base, float box_width,
                     float box_height);
    // Ends a frame: texts not drawn for a while give their textures back.
    void end_frame();
    std::size_t cached_texts() const { return cache_.size(); }

private:
    struct Entry {
        TextBlock block;
        SDL_Texture* texture = nullptr; // the runs and their shadow
        int width = 0;
        int height = 0;
        std::uint64_t last_drawn = 0;
    };

    TextRenderer(SDL_Renderer* renderer, std::filesystem::path font_file)
        : renderer_(renderer), font_file_(std::move(font_file)) {}
    TTF_Font* font(int size);
    FontMetrics metrics();
    // The block's runs in one texture, over a shadow `shadow` pixels down and right (0: none).
    SDL_Texture* render(const TextBlock& block, int shadow);

    SDL_Renderer* renderer_;
    std::filesystem::path font_file_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
    bool ttf_started_ = false;
};

// The gold coin drawn for an inline icon the art has not provided.
void draw_coin(Shapes& shapes, const SDL_FRect& box, float opacity);

} // namespace sdl
