// One frame of the desktop window at 540x960 on SDL's software renderer: a full interface (the
// counters with inline icons, a level bar, the bottom buttons, an open panel with a list, a
// toast) over a full board of textured sprites and a burst of particles. Each iteration is one
// engine tick: input, the frame's steps, collecting and drawing everything, presenting.
// Needs a display: run it under `xvfb-run -a`. Also: the synthesis of every sound at start-up.
// FLORIMBO_BENCH_FRAME=file.png also writes the frame drawn, to look at.
#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/text.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sound_clips.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ui::Vec2;

// Puts both anchors and the pivot on the same point, so that point of the element sits on the same
// point of its parent, shifted by position. An anchor of {0.5, 1} hangs the element from the
// middle of the parent's top edge, and a negative y moves it down. The anchors coincide, so size
// is the element's full size and does not stretch with the parent.
engine::Node& element(engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                      Vec2 position) {
    engine::Node& node = parent.create_child(name);
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = rect.anchor_max = rect.pivot = anchor;
    rect.size_delta = size;
    rect.anchored_position = position;
    return node;
}

// A round picture of two colours, as the art step will provide them.
std::vector<std::uint32_t> disc(int side, std::uint32_t inner, std::uint32_t outer) {
    // Pixels start at 0 and those outside the circle keep that value, which leaves the corners
    // empty.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half pixel samples at pixel centres and keeps the disc symmetric: for side 32
            // the offsets run from -15.5 to 15.5.
            const float dx = x + 0.5f - r;
            const float dy = y + 0.5f - r;
            const float d = dx * dx + dy * dy;
            if (d < r * r) {
                // Squared distances spare a square root. Half of r * r gives the inner colour half
                // the disc's area: for side 128, r is 64 and the inner colour reaches about 45
                // pixels from the centre.
                pixels[static_cast<std::size_t>(y) * side + x] = d < r * r * 0.5f ? inner : outer;
            }
        }
    }
    return pixels;
}

// Registers the three textures under the names the sprites below refer to, then creates 30 cells
// with a plant each and 60 sparks. BM_SdlFrame reports that sprite count from its own constants,
// so a change to these loops has to be repeated there.
void build_world(engine::Scene& scene, sdl::TextureCache& textures) {
    textures.put_pixels("cell", 128, 128, disc(128, 0xFF8A6A44u, 0xFF6E5236u).data());
    textures.put_pixels("plant", 128, 128, disc(128, 0xFF5FBF4Au, 0xFF3E8E32u).data());
    textures.put_pixels("particle", 32, 32, disc(32, 0xFFFFE07Au, 0xC0F5B82Eu).data());
    scene.create_node(std::string(engine::Camera::kMainCameraName))
        .add_component<engine::Camera>(9.6f);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
            engine::Node& cell = scene.create_node("Cell");
            // Columns run from -3.8 to 3.8 and rows from -5.7 to 3.8. The step of 1.9 leaves a gap
            // of 0.1 between grounds 1.8 wide.
            cell.transform().x = (column - 2) * 1.9f;
            cell.transform().y = (row - 3) * 1.9f;
            auto& ground = cell.add_component<engine::Sprite>("cell");
            ground.sorting_layer = "Holder";
            ground.size = {1.8f, 1.8f};
            // As a child of the cell the plant takes its place from the cell and needs no position
            // of its own.
            engine::Node& plant = cell.create_child("Plant");
            auto& leaves = plant.add_component<engine::Sprite>("plant");
            leaves.sorting_layer = "Item";
            leaves.size = {1.5f, 1.5f};
        }
    }
    for (int i = 0; i < 60; ++i) {
        engine::Node& spark = scene.create_node("Particle");
        // The remainder picks one of ten columns and the integer division one of six rows: spark
        // 37 is in column 7 of row 3, at x 1.0 and y 0.8. The sparks therefore overlap the board
        // and have to be blended over it.
        spark.transform().x = static_cast<float>(i % 10) * 0.5f - 2.5f;
        spark.transform().y = static_cast<float>(i / 10) * 0.6f - 1.0f;
        // The angle grows from 0 to 1003 over the 60 sparks, so all but the first are drawn
        // rotated.
        spark.transform().rotation = static_cast<float>(i * 17);
        auto& sprite = spark.add_component<engine::Sprite>("particle");
        sprite.sorting_layer = "Effects";
        sprite.size = {0.35f, 0.35f};
    }
}

// Builds the tree from the canvas down, with each element placed relative to the parent passed to
// it. Sizes and positions are in the scaler's 1080x1920 reference units, which a 540x960 window
// shows at half size.
void build_interface(engine::Scene& scene) {
    engine::Node& canvas = scene.create_node("Canvas");
    canvas.add_component<engine::ui::Canvas>();
    canvas.add_component<engine::ui::ScreenScaler>(Vec2{1080.0f, 1920.0f});

    engine::Node& top = element(canvas, "TopBar", {0.5f, 1.0f}, {1080.0f, 220.0f}, {});
    top.add_component<engine::ui::Image>("top_bar");
    const char* counters[] = {"<sprite=0>1.23 M", "<sprite=1>245", "Lv <color=#FFD700>17</color>"};
    for (int i = 0; i < 3; ++i) {
        // Left edges fall at 30, 380 and 730; the last counter ends at 1050, which leaves the same
        // margin of 30 on the right.
        engine::Node& counter =
            element(top, "Counter", {0.0f, 0.5f}, {320.0f, 100.0f}, {30.0f + i * 350.0f, 20.0f});
        counter.add_component<engine::ui::Image>("counter_background");
        element(counter, "Value", {0.5f, 0.5f}, {300.0f, 90.0f}, {})
            .add_component<engine::ui::Text>(counters[i]);
    }
    engine::Node& bar = element(top, "Experience", {0.5f, 0.0f}, {900.0f, 40.0f}, {0.0f, 10.0f});
    auto& fill = bar.add_component<engine::ui::Image>("experience_fill");
    // The horizontal fill shows only part of the image: 0.62 of 900 units is 558.
    fill.set_fill(engine::ui::ImageFill::Horizontal);
    fill.set_fill_amount(0.62f);

    engine::Node& bottom = element(canvas, "BottomBar", {0.5f, 0.0f}, {1080.0f, 240.0f}, {});
    bottom.add_component<engine::ui::Image>("bottom_bar");
    const char* labels[] = {"Shop", "Bonus", "Speed", "Ranking", "Options"};
    for (int i = 0; i < 5; ++i) {
        // Five buttons of 190 with gaps of 20 start at 25 and end at 1055, centred in the bar's
        // 1080.
        engine::Node& button =
            element(bottom, labels[i], {0.0f, 0.5f}, {190.0f, 190.0f}, {25.0f + i * 210.0f, 0.0f});
        button.add_component<engine::ui::Image>("button_menu");
        button.add_component<engine::ui::Button>();
        element(button, "Label", {0.5f, 0.0f}, {190.0f, 50.0f}, {0.0f, 10.0f})
            .add_component<engine::ui::Text>(labels[i]);
    }

    engine::Node& panel = element(canvas, "Shop", {0.5f, 0.5f}, {980.0f, 1300.0f}, {});
    panel.add_component<engine::ui::Panel>();
    panel.add_component<engine::ui::Image>("panel_background");
    element(panel, "Title", {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -30.0f})
        .add_component<engine::ui::Text>("Shop");
    element(panel, "ShopClose", {1.0f, 1.0f}, {120.0f, 120.0f}, {-30.0f, -30.0f})
        .add_component<engine::ui::Image>("button_close");
    for (int row = 0; row < 8; ++row) {
        // Entries are 130 high and 140 apart. The eighth starts 1160 below the panel's top and
        // ends at 1290, just inside its height of 1300; a ninth would stick out.
        engine::Node& entry =
            element(panel, "Entry", {0.5f, 1.0f}, {900.0f, 130.0f}, {0.0f, -180.0f - row * 140.0f});
        entry.add_component<engine::ui::Image>("entry_background");
        element(entry, "Icon", {0.0f, 0.5f}, {110.0f, 110.0f}, {10.0f, 0.0f})
            .add_component<engine::ui::Image>("plant_icon");
        element(entry, "Name", {0.0f, 1.0f}, {420.0f, 60.0f}, {140.0f, -5.0f})
            .add_component<engine::ui::Text>("Plant " + std::to_string(row + 1));
        // Names, earnings and prices differ from row to row, so no two rows share these strings.
        element(entry, "Earns", {0.0f, 0.0f}, {420.0f, 50.0f}, {140.0f, 5.0f})
            .add_component<engine::ui::Text>("<sprite=0>" + std::to_string(12 * (row + 1)) +
                                             " K/s");
        engine::Node& buy = element(entry, "Buy", {1.0f, 0.5f}, {260.0f, 100.0f}, {-15.0f, 0.0f});
        buy.add_component<engine::ui::Image>("button_buy");
        buy.add_component<engine::ui::Button>();
        element(buy, "Price", {0.5f, 0.5f}, {240.0f, 80.0f}, {})
            .add_component<engine::ui::Text>("<sprite=0>" + std::to_string(3 * (row + 2)) + " M");
    }

    // The offset is from the canvas centre: at 1920 high the toast's middle is 180 above the
    // bottom edge, so it overlaps the bottom bar.
    engine::Node& toast = element(canvas, "Toast", {0.5f, 0.5f}, {800.0f, 140.0f}, {0.0f, -780.0f});
    toast.add_component<engine::ui::Image>("toast_background");
    toast.add_component<engine::ui::Text>("Not enough gold!");
}

// The resident memory of this process, from /proc.
double resident_megabytes() {
    // The first two fields of statm are the total and the resident size, both in pages; the first
    // is read only to get past it. With pages of 4096 bytes, 25,600 resident pages give 100. If
    // the file cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    double pages = 0.0;
    double resident = 0.0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Opens the window and builds the scene once, outside the timed loop, and runs two ticks first so
// that scene building and the first rendering of the texts stay out of the frame figures.
void BM_SdlFrame(benchmark::State& state) {
    sdl::WindowOptions options;
    options.renderer = "software";
    // With sound off, no clip synthesis competes with the frames for the processor.
    options.audio = false;
    std::string error;
    auto platform = sdl::SdlPlatform::open(options, error);
    // Opening fails where there is no display, for example; the benchmark is then reported as
    // skipped with the platform's message.
    if (platform == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SeededRandom random(1);
    // The engine refers to the platform, which is declared earlier and so destroyed later.
    engine::Engine engine(*platform, random);
    platform->attach(engine);
    // The builder captures locals by reference and runs during a later tick, so those locals have
    // to outlive the engine's use of it.
    engine.scenes().register_scene("Bench", [&](engine::Scene& scene) {
        build_world(scene, platform->textures());
        build_interface(scene);
    });
    engine.scenes().load_scene("Bench");
    engine.tick(1.0 / 60.0); // builds the scene
    engine.tick(1.0 / 60.0); // the first frame renders every text once

    double drawing = 0.0;
    double presenting = 0.0;
    for (auto _ : state) {
        engine.tick(1.0 / 60.0);
        // The timing covers the latest frame only, so it has to be added up after each tick.
        drawing += platform->last_frame_timing().draw_seconds;
        presenting += platform->last_frame_timing().present_seconds;
    }
    // The sums are in seconds; dividing by the frames and multiplying by 1e3 gives the mean
    // milliseconds per frame.
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawing / frames * 1e3;
    state.counters["present_ms"] = presenting / frames * 1e3;
    state.counters["sprites"] = 30 * 2 + 60;
    state.counters["rss_mb"] = resident_megabytes();
    state.counters["texts"] = static_cast<double>(platform->text().cached_texts());
    // The capture comes after the timed loop and does not count towards the frame time. If it
    // fails, the message goes to stderr and the measurements stand.
    if (const char* file = std::getenv("FLORIMBO_BENCH_FRAME")) {
        if (!platform->capture_png(file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
}
BENCHMARK(BM_SdlFrame)->Unit(benchmark::kMillisecond);

// Start-up of the window: opening it (SDL, the font, the sound device), and the engine's first
// frame of the full scene drawn.
void BM_OpenWindowToFirstFrame(benchmark::State& state) {
    // Has to be set before SDL opens its audio; the last argument replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        {
            sdl::WindowOptions options;
            options.renderer = "software";
            options.sounds_file =
                std::filesystem::path(FLORIMBO_ASSETS_DIR) / "content/sounds.json";
            std::string error;
            auto platform = sdl::SdlPlatform::open(options, error);
            if (platform == nullptr) {
                state.SkipWithError(error.c_str());
                return;
            }
            engine::SeededRandom random(1);
            engine::Engine engine(*platform, random);
            platform->attach(engine);
            engine.scenes().register_scene("Bench", [&](engine::Scene& scene) {
                build_world(scene, platform->textures());
                build_interface(scene);
            });
            engine.scenes().load_scene("Bench");
            engine.tick(1.0 / 60.0); // builds the scene
            engine.tick(1.0 / 60.0); // draws it
            state.PauseTiming();     // closing is not start-up
        }
        // By now the inner block has ended and destroyed the engine and then the platform, with
        // the timer paused.
        state.ResumeTiming();
    }
}
// A fixed count keeps the library from repeating the window opening until it has reached its
// minimum time.
BENCHMARK(BM_OpenWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sound at start-up: opening the device (SDL's dummy driver) and synthesising every clip of
// the shipped sound table, as the window does on its own thread while the first frames draw.
void BM_SynthesiseSoundTable(benchmark::State& state) {
    std::string error;
    // The table is read once before the loop, so parsing it is not part of the measured time.
    const auto clips = sdl::read_sound_clips(
        std::filesystem::path(FLORIMBO_ASSETS_DIR) / "content/sounds.json", error);
    if (!clips) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    double synthesis = 0.0;
    for (auto _ : state) {
        // A new output per iteration makes each one synthesise the clips again. Its destructor
        // runs inside the loop, so the benchmark's time includes opening and closing the device,
        // while synthesis_ms holds the synthesis alone.
        sdl::SdlAudioOutput audio(*clips, true);
        // Synthesis runs on another thread, so its duration is complete only after this wait.
        audio.wait_for_clips();
        synthesis += audio.synthesis_seconds();
    }
    state.counters["clips"] = static_cast<double>(clips->size());
    state.counters["synthesis_ms"] = synthesis / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_SynthesiseSoundTable)->Unit(benchmark::kMillisecond);

} // namespace
