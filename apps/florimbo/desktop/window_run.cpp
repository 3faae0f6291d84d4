// The windowed run: options, art, and the real-time frame loop.
#include "apps/florimbo/desktop/window_run.h"

#include "engine/scene/scene.h"
#include "game/board/items_manager.h"
#include "game/core/manager.h"
#include "platform/sdl/art_textures.h"
#include "platform/sdl/frame_loop.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace window_run {
namespace {

// Behind the board: a warm, sunny sand that the earth-brown cells and green rims stand out on.
constexpr engine::Color kBackground{0.96f, 0.84f, 0.62f, 1.0f};

constexpr const char* kDefaultRenderer = "software";

std::string milliseconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", seconds * 1000.0);
    return text;
}

} // namespace

bool read_options(const engine::CommandLine& command_line, sdl::WindowOptions& options,
                  std::string& error) {
    if (const auto size = command_line.value("--window");
        size && !sdl::parse_window_size(*size, options.width, options.height, error)) {
        error = "--window: " + error;
        return false;
    }
    options.fullscreen = command_line.has("--fullscreen");
    // The software renderer unless asked otherwise: the drawing is tuned for it (textures copied
    // at their own size, the frame drawn in place), and it starts sooner and holds far less
    // memory than OpenGL without a graphics card (Mesa's llvmpipe under xvfb: about 80 MB more).
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    options.renderer = command_line.value("--renderer")
                           .value_or(asked != nullptr && *asked != '\0' ? "" : kDefaultRenderer);
    options.audio = !command_line.has("--mute");
    return true;
}

std::vector<art::PlantPicture> catalogue_pictures() {
    std::vector<art::PlantPicture> plants;
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return plants;
    }
    for (const auto& item : items->getItems()) {
        const PlantPicture& p = item->graphic.picture;
        plants.push_back({p.family, p.stem, p.leaves, p.leafShape, p.petals, p.petalShape, p.fruits,
                          p.pot, p.stemColor, p.leafColor, p.petalColor, p.centerColor,
                          p.fruitColor, p.potColor, p.glow});
    }
    return plants;
}

void load_art(engine::Engine& engine, sdl::SdlPlatform& window) {
    window.set_background(kBackground);
    const sdl::ArtUpload upload = sdl::upload_art(window.textures(), catalogue_pictures(),
                                                  engine.device().cache_folder() / "art");
    engine.log().info(sdl::describe(upload));
    for (const std::string& problem : upload.problems) {
        engine.log().warning("Art: " + problem);
    }
}

void run(engine::Engine& engine, sdl::SdlPlatform& window, const desktop::Limit& limit,
         std::chrono::steady_clock::time_point started, std::ostream& report) {
    sdl::FrameLoop loop(engine, window);
    bool first_reported = false;
    bool board_opened = false;
    while (loop.run_frame()) {
        if (!first_reported && window.frames_drawn() > 0) {
            first_reported = true;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            report << "florimbo: first frame drawn " << milliseconds_text(took.count())
                   << " ms after the start, " << window.window().pixel_width() << "x"
                   << window.window().pixel_height() << " pixels, " << window.textures().size()
                   << " pictures\n";
        }
        // The load sequence opens the board by itself; this only says when it came.
        const engine::Scene* scene = engine.scenes().active_scene();
        if (!board_opened && scene != nullptr && scene->name() == Manager::kGameScene) {
            board_opened = true;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            report << "florimbo: the board opened on frame " << engine.time().frame << ", "
                   << milliseconds_text(took.count()) << " ms after the start\n";
        }
        const double game_time = engine.time().time + engine.time().delta;
        if ((limit.frames && engine.time().frame >= *limit.frames) ||
            (limit.seconds && game_time >= *limit.seconds)) {
            engine.request_quit(); // the next round pauses and quits the game
        }
    }
    loop.finish();
}

} // namespace window_run
