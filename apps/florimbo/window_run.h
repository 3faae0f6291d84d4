// The game in the desktop window: the window's options from the command line, the game's art
// put into the window's textures before the first frame, and the real-time run, in which the
// load sequence shows the loading screen and then opens the board.
#pragma once

#include "engine/cli/command_line.h"
#include "engine/engine.h"
#include "platform/art/plant_picture.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_options.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class GameAssembly;

namespace window_run {

// The options of the window as the command line gives them (--window, --fullscreen,
// --renderer, --mute); false with `error` set for a malformed size.
bool read_options(const engine::CommandLine& command_line, sdl::WindowOptions& options,
                  std::string& error);

// The catalogue's plant pictures in level order (ItemsManager), as the art library takes them.
std::vector<art::PlantPicture> catalogue_pictures();

// Puts every picture of the game's art into the window's textures, through the art cache in the
// device's cache folder, and logs one line on it (a warning for each problem met).
void load_art(engine::Engine& engine, sdl::SdlPlatform& window);

// When a windowed run without a script stops by itself (otherwise it lasts until closed).
struct Limit {
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds; // of game time
};

// Runs the frame loop in real time until the game quits (the close box, the game's exit) or the
// limit is reached; then the game is paused and told it quits. The boot scene is built in the
// first frame and its load sequence opens the Game scene. Says on `report` when the first frame
// was drawn and when the board opened (both counted from `started`).
void run(engine::Engine& engine, sdl::SdlPlatform& window, GameAssembly& game, const Limit& limit,
         std::chrono::steady_clock::time_point started, std::ostream& report);

// The most resident memory this process has held, in megabytes (0 when /proc cannot tell).
double peak_resident_megabytes();

} // namespace window_run
