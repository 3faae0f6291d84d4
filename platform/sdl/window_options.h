// How the desktop window opens: its size, full screen or not, the renderer, the font and the sound
// table; and the words the program prints when no window can be opened at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sdl {

// The interface font: DejaVu Sans (bold reads best on a phone-sized window).
inline constexpr const char* kDefaultFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct WindowOptions {
    // Window size in screen coordinates; the drawable may be larger on a high-DPI screen.
    int width = 540;
    int height = 960;
    bool fullscreen = false; // desktop full screen, at the display's own size
    std::string title = "Florimbo";
    // An SDL render driver by name ("software", "opengl", ...); empty: SDL's own choice (which
    // the SDL_RENDER_DRIVER environment variable also sets).
    std::string renderer;
    std::filesystem::path font_file = kDefaultFontFile;
    // The game's sound table (assets/content/sounds.json): every clip it names is synthesised at
    // start-up. Empty: no clips, so every voice is silent.
    std::filesystem::path sounds_file;
    bool audio = true; // false: never open an audio device
};

// Reads "WxH" (e.g. "540x960"; both sides from 100 to 10000). False with `error` set otherwise.
bool parse_window_size(std::string_view text, int& width, int& height, std::string& error);

// What to print when the window cannot be opened (no display): the reason SDL gave, and the two
// ways to run anyway, `--headless` or under a virtual display with `xvfb-run`.
std::string no_display_message(std::string_view reason);

} // namespace sdl
