// The pictures the window draws, by name: the interface's images, the world's sprites and the
// inline icons of rich text ("text_icon_<N>" for "<sprite=N>"). The art step fills it at
// start-up; a name that it does not hold is drawn as a plain shape instead (ui_renderer.h).
// A picture drawn at another size than its own is drawn from a copy made once at that size and
// kept while it is used: a copy at a texture's own size is the software renderer's fast path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture, or none.
    SDL_Texture* find(std::string_view name) const;
    // Takes ownership of `texture` under `name`, replacing (and destroying) any texture there.
    void put(std::string name, SDL_Texture* texture);
    // A texture made from pixels: rows from the top, 4 bytes a pixel as 32-bit ARGB values in
    // the machine's byte order with straight (not premultiplied) alpha. False when SDL cannot
    // make it.
    bool put_pixels(std::string name, int width, int height, const std::uint32_t* argb);
    void remove(std::string_view name);
    std::size_t size() const { return textures_.size(); }

    // The picture at exactly this many pixels (the picture itself at its own size), or none.
    SDL_Texture* find_sized(std::string_view name, int width, int height);
    // Ends a frame: sized copies not drawn for a while are given back.
    void end_frame();
    std::size_t sized_copies() const { return sized_.size(); }

    // The name of the inline icon N of rich text.
    static std::string text_icon_name(int index);

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        std::uint64_t last_drawn = 0;
    };
    void forget_sized(std::string_view name);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
    std::map<std::tuple<std::string, int, int>, Sized> sized_;
    std::uint64_t frame_ = 0;
};

} // namespace sdl
