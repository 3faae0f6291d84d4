// Draws Dear ImGui's draw data with SDL's renderer: one font texture made from ImGui's font
// atlas, and each draw command as SDL_RenderGeometryRaw triangles under its clip rectangle.
// Works on every SDL renderer, the software one included.
#pragma once

#include <SDL.h>

struct ImDrawData;

namespace sdl {

class ImGuiSdlRenderer {
public:
    // Builds the font atlas of the current ImGui context into a texture.
    explicit ImGuiSdlRenderer(SDL_Renderer* renderer);
    ~ImGuiSdlRenderer();
    ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
    ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;

    // Draws `data` on the current render target; the renderer's clip rectangle is restored.
    void render(const ImDrawData& data);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* font_ = nullptr;
};

} // namespace sdl
