// The pictures the window draws, by name: the interface's images, the world's sprites and the
// inline icons of rich text ("text_icon_<N>" for "<sprite=N>"). The art step fills it at
// start-up; a name that it does not hold is drawn as a plain shape instead (ui_renderer.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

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

    // The name of the inline icon N of rich text.
    static std::string text_icon_name(int index);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

} // namespace sdl
