// The texture cache.
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

namespace sdl {

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
}

SDL_Texture* TextureCache::find(std::string_view name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second : nullptr;
}

void TextureCache::put(std::string name, SDL_Texture* texture) {
    if (texture == nullptr) {
        remove(name);
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [at, inserted] = textures_.try_emplace(std::move(name), texture);
    if (!inserted && at->second != texture) {
        SDL_DestroyTexture(at->second);
        at->second = texture;
    }
}

bool TextureCache::put_pixels(std::string name, int width, int height, const std::uint32_t* argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return false;
    }
    if (SDL_UpdateTexture(texture, nullptr, argb, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    put(std::move(name), texture);
    return true;
}

void TextureCache::remove(std::string_view name) {
    const auto found = textures_.find(name);
    if (found != textures_.end()) {
        SDL_DestroyTexture(found->second);
        textures_.erase(found);
    }
}

std::string TextureCache::text_icon_name(int index) {
    return "text_icon_" + std::to_string(index);
}

} // namespace sdl
