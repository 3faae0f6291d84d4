// One hour of game time on a full board, headless at 30 frames per second: 13 plants of the
// authored catalogue on the 15-cell board, the speed and earnings boosts running all along, so
// every plant jumps, pays and spawns its gold effect twice as often as it would unboosted. This
// is the board's scene alone (a camera, the routine host and the board, no interface, managers
// or script): game_hour_bench runs the same hour in the real program. Time is wall-clock per
// hour (repetitions give its p50 and p99), frame_us the wall-clock microseconds per frame and
// x_real_time game time over wall time. The goal is at least 10,000 times real time: the hour in
// under 0.36 s.
#include "engine/animation/animation_content.h"
#include "engine/animation/animation_library.h"
#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/board_scene.h"
#include "game/board/catalogue.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "platform/headless/headless_platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 30;
constexpr std::uint64_t kHourFrames = 3600ULL * kFramesPerSecond;
// The boosts are topped up this often (each purchase adds 150 s, up to the cap).
constexpr std::uint64_t kTopUpFrames = 600ULL * kFramesPerSecond;

std::filesystem::path Assets() {
    return std::filesystem::path(FLORIMBO_ASSETS_DIR);
}

struct FullBoard {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{7};
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    std::unique_ptr<engine::AnimationLibrary> animations;
    DataManager store{engine};
    GoldManager gold{engine};
    BonoManager bono{engine};
    ItemsManager items{engine};
    std::string error;

    bool Build() {
        auto controllers =
            engine::load_animator_controllers(Assets() / engine::kAnimationsFile, error);
        std::optional<ItemsCatalogue> catalogue = LoadCatalogue(Assets() / kItemsFile, error);
        if (!controllers || !catalogue) {
            return false;
        }
        animations = std::make_unique<engine::AnimationLibrary>(std::move(*controllers));
        engine.set_device_settings({.target_frame_rate = kFramesPerSecond});
        store.onAwake();
        gold.onAwake();
        items.SetCatalogue(*catalogue);
        gold.onStart();
        bono.onStart();
        items.onStart();
        GoldManager::UserData record;
        record.level = 10; // 13 cells
        gold.onAwake();
        gold.ApplyRecord(record);

        engine.scenes().register_scene("Game", [](engine::Scene& scene) {
            scene.create_node(std::string(engine::Camera::kMainCameraName))
                .add_component<engine::Camera>(9.6f);
            scene.create_node("RoutineHost").add_component<RoutineHost>();
            board_scene::Build(scene);
        });
        engine.scenes().load_scene("Game");
        clock.run_frames(1);
        GameManager* board = GameManager::Instance();
        if (board == nullptr) {
            error = "no board";
            return false;
        }
        // Thirteen different levels: nothing merges, every cell is taken, no free box lands.
        for (int cell = 0; cell < board->currentHolders(); ++cell) {
            board->CreateItem(board->holders[static_cast<std::size_t>(cell)], cell + 1);
        }
        TopUpBoosts();
        clock.run_frames(1);
        return true;
    }

    // With the speed boost every cycle lasts half its delay.
    double CyclesInAnHour() const {
        double cycles = 0.0;
        for (const Holder* cell : GameManager::Instance()->holders) {
            if (cell->item != nullptr) {
                cycles += 3600.0 / (cell->item->itemInfo->delay / BonoManager::kSpeedBoost);
            }
        }
        return cycles;
    }

    void TopUpBoosts() {
        for (const auto type :
             {BonoManager::UpgradeType::Speed, BonoManager::UpgradeType::Earning}) {
            while (bono.canBoost(type)) {
                bono.StartBoost(type);
            }
        }
    }

    void RunHour() {
        for (std::uint64_t frame = 0; frame < kHourFrames; frame += kTopUpFrames) {
            TopUpBoosts();
            clock.run_frames(kTopUpFrames);
        }
    }
};

void BM_FullBoardHour(benchmark::State& state) {
    std::uint64_t frames = 0;
    std::uint64_t payments = 0; // gold grants, one per jump
    double cycles = 0.0;        // the gold cycles that end within the hour
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<FullBoard>();
        if (!board->Build()) {
            state.SkipWithError(board->error.c_str());
            return;
        }
        const Coin before = board->gold.realCoinAmount(CoinType::Gold);
        std::uint64_t paid = 0;
        const engine::Connection counting = board->gold.onCoinsAdded.connect(
            [&paid](CoinType type) { paid += type == CoinType::Gold ? 1 : 0; });
        state.ResumeTiming();

        board->RunHour();

        state.PauseTiming();
        frames += kHourFrames;
        payments += paid;
        cycles += board->CyclesInAnHour();
        if (!(board->gold.realCoinAmount(CoinType::Gold) > before) ||
            !board->bono.inBoost(BonoManager::UpgradeType::Speed)) {
            state.SkipWithError("the board did not earn with both boosts running");
        }
        board.reset();
        state.ResumeTiming();
    }
    // Every cycle jumps and pays: the effects of the last jumps are gone in time.
    state.counters["jumps_per_cycle"] = static_cast<double>(payments) / cycles;
    // Wall time per frame (in seconds, which the report shows with its prefix: "8.4us"), and
    // seconds of game time per second of wall time.
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_real_time"] = benchmark::Counter(
        3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

BENCHMARK(BM_FullBoardHour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime()
    ->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.5); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); });

} // namespace
