// The boot from the start to the board's first frame, headless but paced as the window paces
// it (a frame every 1/30 s of real time), with no backend and with the embedded service on
// loopback. The data folder is one a first start left behind: the privacy policy accepted and
// the device logged in before. The embedded run includes starting the service. Reported: the
// frames and milliseconds to the board; the embedded run should stay within 100 ms of the run
// without a backend (each backend round trip of the load sequence costs one frame).
#include "engine/engine.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/finish_requests.h"
#include "engine/storage/local_store.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/load_sequence.h"
#include "game/backend/backend_client.h"
#include "game/backend/no_backend.h"
#include "game/core/manager.h"
#include "game/social/server_manager.h"
#include "platform/headless/headless_platform.h"
#include "server/embedded/embedded_service.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

fs::path fresh_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() /
                            ("florimbo-boot-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct Boot {
    std::uint64_t frames = 0;
    double seconds = 0.0; // from before the service starts to the board
};

// One start of the game on `folder`, up to the board.
Boot boot_to_board(const fs::path& folder, bool embedded) {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random(3);
    engine::Engine engine(platform, random);
    std::string error;
    auto store = engine::LocalStore::open(folder / "store.db", error);
    if (!store) {
        throw std::runtime_error(error);
    }
    engine.set_local_store(store.get());
    store->set_int(ServerManager::kPrivacyKey, 1);

    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<backend_service::BackendService> service;
    std::unique_ptr<engine::HttpClient> http;
    BackendSettings settings{"http://127.0.0.1:9", "F10B0", "shared", "boot-bench-device"};
    if (embedded) {
        service = backend_service::start_embedded_service(folder, settings.title_id);
        settings.base_url = service->base_url();
        http = std::make_unique<engine::CurlHttpClient>();
    } else {
        http = std::make_unique<NoBackend>();
    }
    engine.set_network(http.get());
    BackendClient client(engine.log(), *http, settings);

    AssemblyOptions options;
    options.assets_dir = GameAssembly::default_assets_dir();
    options.with_backend = embedded;
    auto game = GameAssembly::create(engine, options, error);
    if (!game) {
        throw std::runtime_error(error);
    }
    game->boot();
    headless::VirtualClock clock(engine);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(clock.frame_length()));
    auto next = std::chrono::steady_clock::now();
    const auto in_game = [&engine] {
        const engine::Scene* scene = engine.scenes().active_scene();
        return scene != nullptr && scene->name() == Manager::kGameScene;
    };
    while (!in_game() && engine.time().frame < 300) {
        clock.run_frames(1);
        next += period;
        std::this_thread::sleep_until(next);
    }
    const Boot boot{
        engine.time().frame,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    engine.set_paused(true);
    engine.quit();
    engine::finish_requests(*http, std::chrono::seconds(2));
    engine.set_network(nullptr);
    engine.set_local_store(nullptr);
    return boot;
}

void BM_BootToBoard(benchmark::State& state) {
    const bool embedded = state.range(0) != 0;
    const fs::path folder = fresh_folder(embedded ? "embedded" : "none");
    {
        // What a first start leaves: the account made, the device known.
        auto store =
            engine::LocalStore::open(folder / "store.db", *std::make_unique<std::string>());
        store->set_int(LoadSequenceSteps::kFirstLoginKey, 1);
    }
    boot_to_board(folder, embedded);
    Boot last;
    for (auto _ : state) {
        last = boot_to_board(folder, embedded);
        state.SetIterationTime(last.seconds);
    }
    state.counters["frames"] = static_cast<double>(last.frames);
    state.SetLabel(embedded ? "embedded service" : "no backend");
    fs::remove_all(folder);
}
BENCHMARK(BM_BootToBoard)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

} // namespace
