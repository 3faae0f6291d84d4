// The engine's debug windows drawn with Dear ImGui over the game, in the game's SDL window.
//
// The ImGui frame starts with the first widget a component lists in a frame (so a run with no
// debug window does no ImGui work at all) and is drawn by `draw`, after the game's interface.
// Input is this file's own glue over the window's SDL events rather than ImGui's SDL back end,
// which reads the mouse from SDL's global state and so misses the events the window queues for
// its input step: `take_event` is handed each input event in the input step and says whether
// the debug window keeps it (the pointer over a debug window, the keyboard while one of its
// fields is edited), in which case the game does not see it. Drawing goes through
// SDL_RenderGeometry (imgui_sdl_renderer.h).
#pragma once

#include "engine/debug/debug_gui.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;

namespace sdl {

class ImGuiSdlRenderer;

class ImGuiDebugGui final : public engine::DebugGui {
public:
    // `font_file`: the TrueType font of the windows; ImGui's own font when it cannot be read.
    ImGuiDebugGui(SDL_Window* window, SDL_Renderer* renderer,
                  const std::filesystem::path& font_file);
    ~ImGuiDebugGui() override;
    ImGuiDebugGui(const ImGuiDebugGui&) = delete;
    ImGuiDebugGui& operator=(const ImGuiDebugGui&) = delete;

    // An input event of this frame; true when a debug window keeps it from the game.
    bool take_event(const SDL_Event& event);
    // Draws this frame's debug windows, if any were listed, on the current render target.
    void draw();
    // Whether a debug window was listed in the last frame drawn.
    bool shown() const { return shown_; }

    void begin_window(std::string_view title, engine::ui::Vec2 position, engine::ui::Vec2 size,
                      float drag_strip) override;
    void end_window() override;
    void begin_region(std::string_view id, float bottom) override;
    void end_region() override;
    void label(std::string_view text, bool warning) override;
    bool button(std::string_view label, bool warning) override;
    bool button_at(std::string_view label, engine::ui::Rect place) override;
    void label_at(std::string_view text, engine::ui::Rect place) override;
    bool text_field(std::string_view label, std::string& value, bool secret) override;
    int toolbar(std::string_view id, const std::vector<std::string>& names, int selected) override;
    void same_line() override;
    void separator() override;
    bool hovered() override;
    void begin_table(std::string_view id, const std::vector<std::string>& headers) override;
    void table_row(const std::vector<std::string>& cells) override;
    void end_table() override;

private:
    void ensure_frame();
    void use_context() const;
    // Whether a point (window coordinates) is on a window drawn in the last frame.
    bool over_window(float x, float y) const;

    SDL_Window* window_;
    SDL_Renderer* sdl_renderer_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImGuiSdlRenderer> renderer_;
    std::uint64_t last_counter_ = 0;
    bool in_frame_ = false;
    bool shown_ = false;
    bool table_open_ = false;
    bool held_[3] = {false, false, false};
    bool pressed_[3] = {false, false, false}; // pressed since the last frame began
    bool pointer_kept_ = false;               // a press on a window, until its release
    float button_x_ = 0.0f;                   // where the last press or release was made
    float button_y_ = 0.0f;
    int button_at_frames_ =
        0;                // frames still to begin at it: two after a release, one after a press
    bool typing_ = false; // a field of a window is being edited
    std::vector<SDL_FRect> window_rects_; // the windows of the last frame drawn
    std::vector<SDL_FRect> frame_rects_;  // ... and of this one, as they are listed
};

} // namespace sdl
