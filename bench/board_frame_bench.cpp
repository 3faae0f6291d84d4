// One frame of the real board in the desktop window, 540x960 on SDL's software renderer: the
// assembled game's Game scene with the art of every picture uploaded from the art cache, every
// cell a high level opens holding a plant of another level (nothing merges, no box lands), both
// boosts running so every plant jumps, pays and bursts its gold sparkles twice as often while the
// speed boost's rain falls over the screen and the earnings boost's fireflies drift over the
// board, the counters at the top.
// Each iteration is one engine tick of 1/30 s: input, the game's steps, collecting and drawing
// everything, presenting. Time is wall-clock per frame, CPU that of all the process's threads
// (the sound's synthesiser among them) per frame; frame_p50_ms and frame_p99_ms are the frames'
// wall-clock percentiles, peak_rss_mb the process's peak resident memory (VmHWM) and rss_mb its
// resident memory at the end, with every sound clip made (sound is 1 when the audio device
// opened). The goal is under 4 ms of CPU per frame.
// Needs a display: run it under `xvfb-run -a`. FLORIMBO_BENCH_FRAME=file.png writes the last frame.
#include "engine/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/storage/local_store.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_runner.h"
#include "game/backend/backend_client.h"
#include "game/backend/no_backend.h"
#include "game/board/board_scene.h"
#include "game/economy/bono_manager.h"
#include "platform/art/plant_picture.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/art_textures.h"
#include "platform/sdl/sdl_platform.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 15; // the board's cells; the player's level opens up to 13 of them
constexpr double kFrame = 1.0 / 30.0;

double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0.0;
    double resident = 0.0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most the process has held resident so far (VmHWM), in megabytes.
double peak_resident_megabytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The game as `florimbo --script` runs it in the window, with no backend and a data folder of
// its own; the board filled through the automation runner's developer commands.
class BoardInWindow {
public:
    ~BoardInWindow() {
        runner_.reset();
        game_.reset();
        client_.reset();
        if (engine_) {
            engine_->set_network(nullptr);
            engine_->set_local_store(nullptr);
        }
        engine_.reset();
        store_.reset();
        platform_.reset();
        fs::remove_all(data_);
    }

    bool Build(std::string& error) {
        sdl::WindowOptions options;
        options.renderer = "software";
        // With sound, every clip of the table made before the frames: without a sound card SDL's
        // dummy driver mixes into nothing, the clips held as on a desktop.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        options.sounds_file = fs::path(FLORIMBO_ASSETS_DIR) / "content/sounds.json";
        platform_ = sdl::SdlPlatform::open(options, error);
        if (platform_ == nullptr) {
            return false;
        }
        platform_->audio().wait_for_clips();
        engine_ = std::make_unique<engine::Engine>(*platform_, random_);
        platform_->attach(*engine_);
        fs::remove_all(data_);
        fs::create_directories(data_);
        store_ = engine::LocalStore::open(data_ / "store.db", error);
        if (store_ == nullptr) {
            return false;
        }
        engine_->set_local_store(store_.get());
        engine_->set_network(&network_);
        client_ = std::make_unique<BackendClient>(engine_->log(), network_, BackendSettings{});

        AssemblyOptions assembly;
        assembly.assets_dir = FLORIMBO_ASSETS_DIR;
        game_ = GameAssembly::create(*engine_, assembly, error);
        if (game_ == nullptr) {
            return false;
        }
        auto plants = art::read_plant_pictures(assembly.assets_dir / "content/items.json", error);
        if (!plants) {
            return false;
        }
        sdl::upload_art(platform_->textures(), std::move(*plants),
                        platform_->device().cache_folder() / "art");

        game_->boot();
        headless::VirtualClock clock(*engine_);
        clock.run_frames(1);
        const Manager* boot = game_->boot_object();
        if (boot == nullptr || !clock.run_until([boot] { return boot->started(); }, 60.0)) {
            error = "the boot did not finish";
            return false;
        }
        runner_ = std::make_unique<ScriptRunner>(*engine_, game_.get());
        std::string commands = "dev scene Game\n";
        for (int rise = 0; rise < 24; ++rise) { // one level a grant: every cell that opens
            commands += "dev give xp 1000000\nwait 0.1\n";
        }
        std::istringstream script(commands);
        for (std::string line; std::getline(script, line);) {
            if (!Run(line, error)) {
                return false;
            }
        }
        // A plant of another level on every open cell, up to the first that stays locked.
        for (cells_ = 0; cells_ < kCells; ++cells_) {
            const std::string line =
                "dev spawn cell:" + std::to_string(cells_) + " " + std::to_string(cells_ + 1);
            if (!Run(line, error)) {
                if (error.find("is locked") == std::string::npos) {
                    return false;
                }
                error.clear();
                break;
            }
        }
        TopUpBoosts();
        for (int frame = 0; frame < 180; ++frame) { // the gold cycles and the fireflies under way
            Tick();
        }
        for (const std::string_view effect : {board_scene::kRain, board_scene::kFireflies}) {
            const engine::Node* node = engine_->scenes().find(effect);
            const auto* particles =
                node != nullptr ? node->get_component<engine::ParticleSystem>() : nullptr;
            if (particles == nullptr || !particles->is_playing()) {
                error = std::string(effect) + " is not emitting";
                return false;
            }
        }
        return true;
    }

    void TopUpBoosts() {
        if (BonoManager* bono = BonoManager::Instance()) {
            for (const auto type :
                 {BonoManager::UpgradeType::Speed, BonoManager::UpgradeType::Earning}) {
                while (bono->canBoost(type)) {
                    bono->StartBoost(type);
                }
            }
        }
    }

    void Tick() { engine_->tick(kFrame); }
    int cells() const { return cells_; }
    sdl::SdlPlatform& platform() { return *platform_; }
    engine::Engine& engine() { return *engine_; }

private:
    bool Run(const std::string& line, std::string& error) {
        const auto answer = runner_->Execute(line);
        if (answer && answer->contains("error")) {
            error = line + ": " + (*answer)["error"].get<std::string>();
            return false;
        }
        return true;
    }

    int cells_ = 0;
    fs::path data_ =
        fs::temp_directory_path() / ("florimbo-board-bench-" + std::to_string(::getpid()));
    std::unique_ptr<sdl::SdlPlatform> platform_;
    engine::SeededRandom random_{11};
    std::unique_ptr<engine::Engine> engine_;
    NoBackend network_;
    std::unique_ptr<engine::LocalStore> store_;
    std::unique_ptr<BackendClient> client_;
    std::unique_ptr<GameAssembly> game_;
    std::unique_ptr<ScriptRunner> runner_;
};

void BM_BoardFrame(benchmark::State& state) {
    BoardInWindow board;
    std::string error;
    if (!board.Build(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double drawing = 0.0;
    double presenting = 0.0;
    std::int64_t frames = 0;
    std::vector<double> frame_seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board.Tick();
        frame_seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        drawing += board.platform().last_frame_timing().draw_seconds;
        presenting += board.platform().last_frame_timing().present_seconds;
        if (++frames % 9000 == 0) { // five minutes of boosts a top-up, well inside the cap
            board.TopUpBoosts();
        }
    }
    int effects = 0;
    int particles = 0;
    int texts = 0; // the paying plants' amounts
    const auto sprites = engine::collect_sprites(board.engine().scenes());
    for (const auto& sprite : sprites) {
        effects += sprite.sorting_layer == "Effects" ? 1 : 0;
        particles += sprite.picture.starts_with("particle_") ? 1 : 0;
        texts += sprite.is_text() ? 1 : 0;
    }
    const auto count = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawing / count * 1e3;
    state.counters["present_ms"] = presenting / count * 1e3;
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["plants"] = board.cells();
    state.counters["effect_sprites"] = effects;
    state.counters["particles"] = particles;
    state.counters["world_texts"] = texts;
    state.counters["sound"] = board.platform().audio().silent() ? 0 : 1;
    state.counters["textures"] = static_cast<double>(board.platform().textures().size());
    state.counters["frame_p50_ms"] = percentile(frame_seconds, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = percentile(frame_seconds, 0.99) * 1e3;
    state.counters["rss_mb"] = resident_megabytes();
    state.counters["peak_rss_mb"] = peak_resident_megabytes();
    if (const char* file = std::getenv("FLORIMBO_BENCH_FRAME")) {
        if (!board.platform().capture_png(file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
