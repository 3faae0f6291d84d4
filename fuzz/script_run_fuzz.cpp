// Automation scripts through the real runner on the shipped game, headless: the game is
// assembled, booted and opened on its board once per process, and each input is a few script
// lines run against it. Every line answers nothing (blank, comment) or one JSON object, an error
// being a non-empty message; nothing crashes.
//
// The game carries on from one input to the next (its board, wallet and clock), as a long script
// would: each input gets a fresh runner and an unpaused game, and a game that quit (a tapped exit
// button) is made again. A crash that its input alone does not repeat needs the inputs run
// before it: given files, the harness runs them in order in one process.
#include "engine/engine.h"
#include "fuzz/fuzz_support.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_runner.h"
#include "game/ui/language_manager.h"
#include "platform/headless/headless_platform.h"

#include <memory>
#include <string>

namespace {

// Lines an input runs at most, and the frames all of them may run together: `wait 86400` would
// otherwise take minutes, and a few seconds of game time reach every state a longer wait does.
constexpr int kLinesPerInput = 8;
constexpr std::uint64_t kFramesPerInput = 90;

struct HeadlessGame {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random{3};
    engine::Engine engine{platform, random};
    headless::VirtualClock clock{engine};
    std::unique_ptr<GameAssembly> game;

    HeadlessGame() {
        AssemblyOptions options;
        options.assets_dir = GameAssembly::default_assets_dir();
        options.with_backend = false;
        std::string error;
        game = GameAssembly::create(engine, options, error);
        fuzz::check(game != nullptr, "the shipped game cannot be assembled", error);
        LanguageManager::Instance()->systemLanguage = [] { return SystemLanguage::English; };
        game->boot();
        clock.run_frames(2);
    }
};

std::unique_ptr<HeadlessGame> OpenGame() {
    auto game = std::make_unique<HeadlessGame>();
    ScriptRunner runner(game->engine, game->game.get());
    const auto answer = runner.Execute("dev scene Game");
    fuzz::check(answer && !answer->contains("error"), "the board does not open",
                answer ? answer->dump() : "no answer");
    return game;
}

void CheckAnswer(std::string_view line, const nlohmann::ordered_json& answer) {
    const std::string text(line);
    fuzz::check(answer.is_object(), "an answer is not an object", text);
    if (const auto error = answer.find("error"); error != answer.end()) {
        fuzz::check(error->is_string() && !error->get_ref<const std::string&>().empty(),
                    "an error answer has no message", text);
    }
    // The runner writes answers this way; it must not throw on any byte a name carries.
    answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<HeadlessGame> game = OpenGame();
    if (game->engine.has_quit()) {
        game.reset(); // its managers go before the next game's take their places
        game = OpenGame();
    }
    game->engine.set_paused(false);

    std::uint64_t frames_left = kFramesPerInput;
    ScriptRunnerHooks hooks;
    hooks.runFrames = [&](std::uint64_t count) {
        const std::uint64_t run = std::min(count, frames_left);
        frames_left -= run;
        game->clock.run_frames(run);
    };
    hooks.pointer = ScriptPointer{[&](engine::Vector2 at) { game->platform.press(at); },
                                  [&](engine::Vector2 at) { game->platform.move(at); },
                                  [&] { game->platform.release(); }};
    ScriptRunner runner(game->engine, game->game.get(), std::move(hooks));

    const std::string_view text = fuzz::as_text(data, size);
    std::size_t start = 0;
    for (int lines = 0; lines < kLinesPerInput && start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (const auto answer = runner.Execute(line)) {
            CheckAnswer(line, *answer);
        }
        start = end + 1;
    }
    return 0;
}
