// The game assembled from the shipped assets and booted headless, for the tests that drive the
// whole game: the boot has run its first two frames and the language is English whatever the
// test machine's locale says.
#pragma once

#include "game/assembly/game_assembly.h"
#include "game/automation/script_runner.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/language_manager.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_testing {

// None, with the assembly's error reported as a test failure, when the assets do not load.
// Unless `tutorials`, every tutorial counts as done, so that the board plays as it does after them.
inline std::unique_ptr<GameAssembly> BootShippedGame(engine::Engine& engine,
                                                     headless::VirtualClock& clock,
                                                     AssemblyOptions options = {},
                                                     bool tutorials = false) {
    options.assets_dir = GameAssembly::default_assets_dir();
    std::string error;
    std::unique_ptr<GameAssembly> game = GameAssembly::create(engine, options, error);
    EXPECT_NE(game, nullptr) << error;
    if (game != nullptr) {
        LanguageManager::Instance()->systemLanguage = [] { return SystemLanguage::English; };
        game->boot();
        clock.run_frames(2);
        if (TutorialManager* manager = TutorialManager::Instance(); manager && !tutorials) {
            manager->FinishAll();
        }
    }
    return game;
}

// A script runner's hooks on the headless back end: frames run on its virtual clock and the
// pointer goes through the platform, as the program's own headless run wires them.
inline ScriptRunnerHooks HeadlessHooks(headless::HeadlessPlatform& platform,
                                       headless::VirtualClock& clock) {
    ScriptRunnerHooks hooks;
    hooks.runFrames = [&clock](std::uint64_t count) { clock.run_frames(count); };
    hooks.pointer = ScriptPointer{[&platform](engine::Vector2 at) { platform.press(at); },
                                  [&platform](engine::Vector2 at) { platform.move(at); },
                                  [&platform] { platform.release(); }};
    return hooks;
}

} // namespace game_testing
