// The runner on the real board: plants put down by `dev spawn` merged, swapped and sold by
// `drag`, a box opened by `tap`, and the `state` document's cells, merge level and wallet
// following along. The drags and taps land where the board says its cells and plants stand.
#include "game/automation/script_runner.h"

#include "engine/scene/particle_system.h"
#include "tests/game/board/board_world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using json = nlohmann::ordered_json;

struct ScriptedBoard : ::testing::Test {
    board_testing::BoardWorld world;
    ScriptRunner runner{world.t.engine, nullptr, Hooks()};

    ScriptedBoard() { world.Start(); }

    ScriptRunnerHooks Hooks() {
        ScriptRunnerHooks hooks;
        headless::HeadlessPlatform& platform = world.t.platform;
        hooks.pointer = ScriptPointer{[&platform](engine::Vector2 at) { platform.press(at); },
                                      [&platform](engine::Vector2 at) { platform.move(at); },
                                      [&platform] { platform.release(); }};
        return hooks;
    }

    json Answer(std::string_view line) {
        const auto answer = runner.Execute(line);
        EXPECT_TRUE(answer.has_value() && !answer->contains("error"))
            << line << ": " << answer.value_or(json()).dump();
        return answer.value_or(json());
    }
    // The plant level on each of the first `count` cells (0: none).
    std::vector<int> Plants(int count) {
        const json cells = Answer("state")["board"]["cells"];
        std::vector<int> levels;
        for (int id = 0; id < count; ++id) {
            const json& plant = cells[static_cast<std::size_t>(id)]["plant"];
            levels.push_back(plant.is_null() ? 0 : plant.get<int>());
        }
        return levels;
    }
};

TEST_F(ScriptedBoard, DragsMergeSwapAndSellThePlantsTheScriptPutDown) {
    Answer("dev spawn cell:0 1");
    Answer("dev spawn cell:1 1");
    Answer("dev spawn cell:2 3");
    Answer("wait 0.6"); // past the appear clip
    const double xp = Answer("state")["wallet"]["balances"]["xp"]["real"].get<double>();

    Answer("drag cell:0 cell:1");
    Answer("wait 2");
    EXPECT_EQ(Plants(3), (std::vector<int>{0, 2, 3}));
    json state = Answer("state");
    // The level-3 plant put down by hand was a jump of two, which the catalogue does not count.
    EXPECT_EQ(state["catalogue"]["mergeLevel"], 2);
    EXPECT_DOUBLE_EQ(state["wallet"]["balances"]["xp"]["real"].get<double>(), xp + 10);

    Answer("drag cell:1 cell:2"); // different levels swap
    Answer("wait 2");
    EXPECT_EQ(Plants(3), (std::vector<int>{0, 3, 2}));

    const double gold = Answer("state")["wallet"]["balances"]["gold"]["real"].get<double>();
    Answer("drag cell:2 bin");
    Answer("wait 1");
    EXPECT_EQ(Plants(3), (std::vector<int>{0, 3, 0}));
    EXPECT_GT(Answer("state")["wallet"]["balances"]["gold"]["real"].get<double>(), gold);
}

TEST_F(ScriptedBoard, ATapOnABoxOpensItBeforeItsCountdownEnds) {
    const json box = Answer("dev box 2 bought");
    ASSERT_TRUE(box["cell"].is_number_integer()) << box.dump();
    const int cell = box["cell"].get<int>();
    const std::string target = "cell:" + std::to_string(cell);
    json cells = Answer("state")["board"]["cells"];
    EXPECT_EQ(cells[static_cast<std::size_t>(cell)]["box"], json::parse(R"({"level": 2,
                                                                  "type": "bought"})"));
    Answer("tap " + target);
    Answer("wait 1"); // well before the 5 s countdown
    cells = Answer("state")["board"]["cells"];
    EXPECT_EQ(cells[static_cast<std::size_t>(cell)]["box"], nullptr);
    EXPECT_EQ(cells[static_cast<std::size_t>(cell)]["plant"], 2);
}

TEST_F(ScriptedBoard, DevBoostStartsATimedBoostAndItsParticles) {
    auto* rain =
        world.t.engine.scenes().find(board_scene::kRain)->get_component<engine::ParticleSystem>();
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(rain->is_playing());
    // The countdown counts its first second as soon as it starts.
    EXPECT_EQ(Answer("dev boost speed"),
              (json{{"ok", true}, {"boost", "Speed"}, {"timeLeft", 149}}));
    EXPECT_TRUE(rain->is_playing());
    EXPECT_EQ(Answer("dev boost speed")["timeLeft"], 298) << "one more period";
    EXPECT_EQ(Answer("dev boost earning")["boost"], "Earning");
    EXPECT_EQ(Answer("state")["boosts"]["Earning"]["running"], true);
    for (const char* line : {"dev boost", "dev boost offline", "dev boost speed now"}) {
        EXPECT_EQ(runner.Execute(line).value(), (json{{"error", "usage: dev boost speed|earning"}}))
            << line;
    }
}

TEST_F(ScriptedBoard, DevFeedFeedsThePlantOnACellIntoAnUpgrade) {
    BonoManager::Upgrade speed;
    speed.type = BonoManager::UpgradeType::Speed;
    speed.multipliers = {1.0f, 1.1f, 1.2f};
    speed.itemsAmount = {2, 2, 2};
    speed.itemsLevel = {3, 4, 4};
    world.bono.SetUpgrades({speed});
    Answer("dev spawn cell:0 3");
    Answer("dev spawn cell:1 3");
    Answer("dev spawn cell:2 2");
    Answer("wait 0.6");

    EXPECT_EQ(Answer("dev feed speed cell:0"),
              (json{{"ok", true}, {"upgrade", "Speed"}, {"level", 0}, {"itemsAdded", 1}}));
    EXPECT_EQ(Plants(3), (std::vector<int>{0, 3, 2})) << "the plant left the board";
    EXPECT_EQ(Answer("dev feed Speed cell:1")["level"], 1) << "the second plant levels it";

    const std::vector<std::pair<std::string, std::string>> refused{
        {"dev feed speed cell:2", "dev feed: the Speed upgrade does not take the plant on cell:2"},
        {"dev feed speed cell:0", "dev feed: cell:0 holds no plant"},
        {"dev feed speed cell:99", "dev feed: the board has no cell:99"},
        {"dev feed speed bin", "dev feed: expected a cell as cell:N, not \"bin\""},
        {"dev feed luck cell:2",
         "dev feed: no upgrade named \"luck\" (speed, earning, offline or discount)"},
        {"dev feed speed", "usage: dev feed speed|earning|offline|discount cell:N"},
    };
    for (const auto& [line, error] : refused) {
        EXPECT_EQ(runner.Execute(line).value(), (json{{"error", error}})) << line;
    }
    EXPECT_EQ(Plants(3), (std::vector<int>{0, 0, 2}));
}

// A minute of free boxes (random waits, random cells, random levels) on a fresh board whose
// random source has `seed`: the answers, looked at every 6 seconds.
std::string FreeBoxMinute(std::uint32_t seed) {
    board_testing::BoardWorld world;
    world.t.random.reseed(seed);
    world.Start(true);
    ScriptRunner runner(world.t.engine, nullptr);
    std::string answers = runner.Execute("dev spawn cell:0 1").value().dump() + "\n";
    for (int look = 0; look < 10; ++look) {
        answers += runner.Execute("wait 6").value().dump() + "\n";
        answers += runner.Execute("state").value()["board"].dump() + "\n";
    }
    return answers;
}

TEST(ScriptedBoardRuns, TheSameSeedPlacesTheSameFreeBoxes) {
    const std::string first = FreeBoxMinute(5);
    EXPECT_NE(first.find("\"box\":{"), std::string::npos) << first; // boxes came
    EXPECT_EQ(FreeBoxMinute(5), first);
    EXPECT_NE(FreeBoxMinute(6), first); // the seed is what decides
}

} // namespace
