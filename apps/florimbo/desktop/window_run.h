// The game in the desktop window: the window's options from the command line, the game's art
// put into the window's textures before the first frame, and the real-time run, in which the
// load sequence shows the loading screen and then opens the board. It belongs to the desktop front
// end (apps/florimbo/desktop_front_end.h).
#pragma once

#include "apps/florimbo/desktop_front_end.h"
#include "engine/cli/command_line.h"
#include "engine/engine.h"
#include "platform/art/plant_picture.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_options.h"

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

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

// Runs the frame loop in real time until the game quits (the close box, the game's exit) or the
// limit is reached; then the game is paused and told it quits. The boot scene is built in the
// first frame and its load sequence opens the Game scene. Says on `report` when the first frame
// was drawn and when the board opened (both counted from `started`).
void run(engine::Engine& engine, sdl::SdlPlatform& window, const desktop::Limit& limit,
         std::chrono::steady_clock::time_point started, std::ostream& report);

} // namespace window_run
