// ImGui's triangles through SDL_RenderGeometryRaw.
#include "platform/sdl/imgui_sdl_renderer.h"

#include <imgui.h>

namespace sdl {

// Hands ImGui's draw lists to SDL as raw triangles. The constructor bakes the font atlas into a
// texture and stores that texture as the atlas id, which later comes back through each command's
// GetTexID in `render`. An ImGui context must therefore be current, with its fonts added, before
// construction. If the texture cannot be made, the id is null and SDL fills the triangles with
// plain vertex colours.
ImGuiSdlRenderer::ImGuiSdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // RGBA32 is the byte order R, G, B, A on every machine, as ImGui writes it.
    font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                              height);
    if (font_ != nullptr) {
        SDL_UpdateTexture(font_, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
}

// Must run while the SDL renderer still exists, because destroying an SDL renderer frees its
// textures too.
ImGuiSdlRenderer::~ImGuiSdlRenderer() {
    if (font_ != nullptr) {
        SDL_DestroyTexture(font_);
    }
}

void ImGuiSdlRenderer::render(const ImDrawData& data) {
    if (data.CmdListsCount == 0) {
        return;
    }
    float old_scale_x = 1.0f;
    float old_scale_y = 1.0f;
    SDL_RenderGetScale(renderer_, &old_scale_x, &old_scale_y);
    // The rectangle alone cannot tell "no clipping" from an empty clip, so the flag is kept beside
    // it to decide what is restored at the end.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect old_clip{};
    SDL_RenderGetClipRect(renderer_, &old_clip);
    // ImGui lays out in window coordinates; the drawable may have more pixels (high DPI).
    SDL_RenderSetScale(renderer_, data.FramebufferScale.x, data.FramebufferScale.y);

    for (int list_index = 0; list_index < data.CmdListsCount; ++list_index) {
        const ImDrawList& list = *data.CmdLists[list_index];
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        const ImDrawIdx* indices = list.IdxBuffer.Data;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                continue; // no window of ours adds callbacks
            }
            // ImGui gives the clip as two corners (x, y, z, w = left, top, right, bottom), while
            // SDL wants a corner and a size.
            const float left = command.ClipRect.x - data.DisplayPos.x;
            const float top = command.ClipRect.y - data.DisplayPos.y;
            const float right = command.ClipRect.z - data.DisplayPos.x;
            const float bottom = command.ClipRect.w - data.DisplayPos.y;
            if (right <= left || bottom <= top) {
                continue;
            }
            const SDL_Rect clip{static_cast<int>(left), static_cast<int>(top),
                                static_cast<int>(right - left), static_cast<int>(bottom - top)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its own VtxOffset, so both the vertex pointer and the
            // remaining vertex count start there. With 100 vertices and an offset of 40, SDL is
            // told of 60.
            const ImDrawVert* first = vertices + command.VtxOffset;
            constexpr int kStride = sizeof(ImDrawVert);
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(command.GetTexID()), &first->pos.x, kStride,
                reinterpret_cast<const SDL_Color*>(&first->col), kStride, &first->uv.x, kStride,
                list.VtxBuffer.Size - static_cast<int>(command.VtxOffset),
                indices + command.IdxOffset, static_cast<int>(command.ElemCount),
                sizeof(ImDrawIdx));
        }
    }

    // The scale goes back before the clip, because SDL reads a clip rectangle in the units of the
    // scale set at that moment, and `old_clip` was read under the old one.
    SDL_RenderSetScale(renderer_, old_scale_x, old_scale_y);
    SDL_RenderSetClipRect(renderer_, clipped ? &old_clip : nullptr);
}

} // namespace sdl
