// A real SDL window on the software renderer with an engine on it, for the desktop back end's
// tests. Without a display the tests that need it are skipped with a message that says how to
// run them (under xvfb-run -a).
#pragma once

#include "engine/engine.h"
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace sdl_testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A pixel of a captured frame, x from the left and y from the top.
inline Rgb pixel(const engine::RgbImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl::WindowOptions options;
        options.renderer = "software";
        options.audio = false;
        std::string error;
        platform = sdl::SdlPlatform::open(options, error);
        if (platform == nullptr) {
            GTEST_SKIP() << error << " [the desktop tests need a display: run them under "
                         << "xvfb-run -a]";
        }
        engine = std::make_unique<engine::Engine>(*platform, random);
        platform->attach(*engine);
    }

    void TearDown() override {
        engine.reset();
        platform.reset();
    }

    // A scene named "Test", built at once, to put nodes in.
    engine::Scene& scene() {
        if (engine::Scene* active = engine->scenes().active_scene()) {
            return *active;
        }
        engine->scenes().register_scene("Test", {});
        engine->scenes().load_scene("Test");
        engine->scenes().finish_frame();
        return *engine->scenes().active_scene();
    }

    void run_frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->tick(1.0 / 60.0);
        }
    }

    std::unique_ptr<sdl::SdlPlatform> platform;
    engine::SeededRandom random{7};
    std::unique_ptr<engine::Engine> engine;
};

} // namespace sdl_testing
