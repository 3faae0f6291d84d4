// The texture cache.
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

namespace sdl {

// Owns textures by name and, beside them, scaled copies keyed by name and size. find_sized draws a
// copy from the named original when first asked and stamps it with the frame count, by which
// end_frame drops copies left unused. Replacing or removing an original drops its copies too, so
// none shows an old picture. An original is never stored among the copies, so nothing is destroyed
// twice here; the renderer must still exist at that time.
TextureCache::~TextureCache() {
    for (auto& [key, sized] : sized_) {
        SDL_DestroyTexture(sized.texture);
    }
    for (auto& [name, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
}

void TextureCache::forget_sized(std::string_view name) {
    for (auto at = sized_.begin(); at != sized_.end();) {
        if (std::get<0>(at->first) == name) {
            SDL_DestroyTexture(at->second.texture);
            at = sized_.erase(at);
        } else {
            ++at;
        }
    }
}

// The cache keeps ownership of what it returns, and a copy may be gone after a later end_frame,
// put or remove, so callers should ask again each frame.
SDL_Texture* TextureCache::find_sized(std::string_view name, int width, int height) {
    SDL_Texture* original = find(name);
    if (original == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    int own_width = 0;
    int own_height = 0;
    SDL_QueryTexture(original, nullptr, nullptr, &own_width, &own_height);
    if (own_width == width && own_height == height) {
        return original;
    }
    const auto key = std::make_tuple(std::string(name), width, height);
    if (auto found = sized_.find(key); found != sized_.end()) {
        found->second.last_drawn = frame_;
        return found->second.texture;
    }
    SDL_Texture* sized = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
    if (sized == nullptr) {
        // Without a copy the original still serves; its size then differs from the one asked for.
        return original;
    }
    // Scaled once with the filter, alpha and colours copied as they are.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sized);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // With blending on, drawing onto the clear target would multiply the colours by alpha, and the
    // later draw would do so again, leaving dark edges.
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(original, SDL_ScaleModeLinear);
    // Tint and alpha left by an earlier draw, such as an icon faded by TextRenderer::draw, would
    // otherwise be baked into the copy.
    SDL_SetTextureColorMod(original, 255, 255, 255);
    SDL_SetTextureAlphaMod(original, 255);
    SDL_RenderCopy(renderer_, original, nullptr, nullptr);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Puts back the caller's target, or the rest of the frame would be drawn into the copy.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    sized_[key] = {sized, frame_};
    return sized;
}

// Only copies age; originals stay until replaced or removed. A copy goes at the 121st call after
// its last use.
void TextureCache::end_frame() {
    constexpr std::uint64_t kFramesKept = 120;
    ++frame_;
    for (auto at = sized_.begin(); at != sized_.end();) {
        if (frame_ - at->second.last_drawn > kFramesKept) {
            SDL_DestroyTexture(at->second.texture);
            at = sized_.erase(at);
        } else {
            ++at;
        }
    }
}

SDL_Texture* TextureCache::find(std::string_view name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second : nullptr;
}

// A null texture means removal, so textures_ never holds null.
void TextureCache::put(std::string name, SDL_Texture* texture) {
    if (texture == nullptr) {
        remove(name);
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Must come before the name is moved from in the next statement.
    forget_sized(name);
    auto [at, inserted] = textures_.try_emplace(std::move(name), texture);
    // Putting the same texture again must not destroy it, as it is still the one in use.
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
    // The last argument is the bytes in a row, so rows must follow each other without padding: 64
    // pixels take 256 bytes. On failure, a picture already under this name stays.
    if (SDL_UpdateTexture(texture, nullptr, argb, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    put(std::move(name), texture);
    return true;
}

// An unknown name is no error. Pointers got earlier for this name, at any size, are invalid
// afterwards.
void TextureCache::remove(std::string_view name) {
    forget_sized(name);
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
