// The automation runner driven in-process with string scripts against the assembled game: every
// command's answer and its errors, the run going on after an error, comments, quitting, the
// device clock, the `state` document's sections, and the same script giving the same answers.
#include "game/automation/script_runner.h"

#include "engine/ads/headless_ad_network.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/text/culture_date.h"
#include "engine/ui/button.h"
#include "game/assembly/game_assembly.h"
#include "game/board/automation_board.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The game assembled from the shipped assets and booted, with a runner on it.
struct Runner : ::testing::Test {
    // Declared first because the game and the runner are built on its engine and must be gone
    // before it is.
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;
    std::unique_ptr<ScriptRunner> runner;

    // When the assets do not load, `game` is null and the runner is still built, without a game.
    // The tests therefore begin by asserting that `game` is there. No scene is opened here, so a
    // test starts in the boot scene unless it runs `dev scene Game`.
    Runner() : game(game_testing::BootShippedGame(t.engine, t.clock)) {
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
    }
    // The runner refers to the game and the engine and puts the engine's own clock back when it
    // goes, so it is ended before either of them.
    ~Runner() override { runner.reset(); }

    // An `error` answer is accepted here, since many tests look at the error itself; only a line
    // without any answer fails. Blank lines and comments are such lines and go through `Run`
    // instead.
    json Answer(std::string_view line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(json());
    }

    // The answer lines of a whole script.
    std::vector<std::string> Run(const std::string& script) {
        // The script passes through the runner's own reading loop, which `Answer` bypasses, so
        // line endings, comments and the stop after `quit` are covered too. Answers come one to a
        // line, which is why splitting the output at line breaks gives one entry per answer.
        std::istringstream in(script);
        std::ostringstream out;
        runner->Run(in, out);
        std::vector<std::string> lines;
        std::istringstream answers(out.str());
        for (std::string line; std::getline(answers, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(Runner, BadCommandsAndArgumentsAnswerAnErrorThatNamesThemAndTheRunGoesOn) {
    ASSERT_NE(game, nullptr);
    // `error` is a part of the expected message, not the whole. The cases run in the boot scene,
    // which has no board, and this shows the order of the checks: `dev spawn cell:0 0` is refused
    // for its level, while `dev spawn cell:0 1`, with good arguments, gets as far as the missing
    // board.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"fly away", "unknown command \"fly\""},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "usage: wait SECONDS"},
        {"wait -1", "usage: wait SECONDS"},
        {"wait 1e9", "at most 86400 seconds"},
        {"clock yesterday", "usage: clock"},
        {"clock 2024-02-30T10:00:00", "usage: clock"},
        {"clock 2024-05-01T10:00:00+25:00", "usage: clock"},
        {"clock +soon", "usage: clock"},
        {"tap", "usage: tap"},
        {"tap NoSuchButton", "tap: no button named \"NoSuchButton\", and no active node"},
        {"tap cell:x", "usage: tap"},
        {"drag cell:0", "usage: drag FROM TO"},
        {"tap \"Main Camera", "a quoted word is not closed"},
        {"back now", "usage: back"},
        {"resume", "resume: the game is not paused"},
        {"ad maybe", "usage: ad complete|skip|fail"},
        {"state all", "usage: state"},
        {"screenshot", "usage: screenshot FILE"},
        {"screenshot shot.png", "this run is headless"},
        {"dev", "usage: dev scene|give|spawn|box"},
        {"dev scene Boot", "only the scene \"Game\" opens directly"},
        {"dev give coins 5", "usage: dev give gold|gems|xp AMOUNT"},
        {"dev give gold -5", "the amount must be a positive number"},
        {"dev give gold 5 later", "usage: dev give gold|gems|xp AMOUNT [top]"},
        {"dev give gold 5 top top", "usage: dev give gold|gems|xp AMOUNT [top]"},
        {"dev spawn cell:0 0", "\"0\" is not a plant level"},
        {"dev spawn bin 1", "expected a cell as cell:N"},
        {"dev box 2 golden", "usage: dev box LEVEL normal|bought|special"},
        {"dev spawn cell:0 1", "no board in this scene"},
        {"dev box 1 normal", "no board in this scene"},
        {"tap cell:0", "no board in this scene"},
        {"drag cell:0 bin", "no board in this scene"},
        {"drag Probe bin", "no active node named \"Probe\" takes the pointer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const json answer = Answer(c.line);
        // Ends the test at the first command that was accepted by mistake, before the missing
        // `error` would be read as a string.
        ASSERT_TRUE(answer.contains("error")) << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos)
            << answer.dump();
        // An error answer holds the error and nothing else, so a script can tell failure from
        // success by that one key.
        EXPECT_EQ(answer.size(), 1u);
    }
    // After all these refusals the runner still takes commands.
    EXPECT_FALSE(runner->Finished());
    EXPECT_TRUE(Answer("state").contains("scene"));
}

TEST_F(Runner, EveryCommandOfTheTableAnswersItsOwnUsageToWordsItDoesNotTake) {
    ASSERT_NE(game, nullptr);
    // The loop walks the runner's own table, so a command added there is tested without a change
    // here. For `wait` the line is `wait x y z` and the whole answer must be `usage: wait
    // SECONDS`, with no other text around it.
    for (const ScriptCommand& command : ScriptRunner::Commands()) {
        const std::string line = std::string(command.name) + " x y z";
        EXPECT_EQ(Answer(line), (json{{"error", "usage: " + std::string(command.usage)}})) << line;
    }
    // `quit x y z` was among the lines, and a refused `quit` must not end the run.
    EXPECT_FALSE(runner->Finished());
}

TEST_F(Runner, CommentsAndBlankLinesAnswerNothingAndQuitEndsTheRun) {
    ASSERT_NE(game, nullptr);
    // Of the six lines only `wait 1` and `quit` may answer. The first of them ends in a carriage
    // return, which must not become part of its argument.
    const auto lines = Run("# a comment\n"
                           "\n"
                           "   \t\n"
                           "wait 1\r\n"
                           "quit\n"
                           "wait 100\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["frames"], 30); // the game runs at 30 frames per second
    EXPECT_EQ(lines[1], R"({"ok":true})");
    EXPECT_TRUE(runner->Finished());
    // The last line would have added 100 s of game time; the run has only the boot frames and one
    // second behind it.
    EXPECT_LT(t.engine.time().time, 10.0); // nothing ran after quit
}

TEST_F(Runner, WaitRunsTheFramesOfItsGameTimeAtTheTargetFrameRate) {
    ASSERT_NE(game, nullptr);
    // Taken before `wait 0`, so the frame count checked below also proves that a wait of zero runs
    // no frame.
    const std::uint64_t start = t.engine.time().frame;
    EXPECT_EQ(Answer("wait 0")["frames"], 0);
    const json one = Answer("wait 1.5");
    // 1.5 s at 30 frames per second makes 45 frames.
    EXPECT_EQ(one["frames"], 45);
    EXPECT_EQ(t.engine.time().frame, start + 45);
    // 0.001 s is 0.03 of a frame and is rounded up to one.
    EXPECT_EQ(Answer("wait 0.001")["frames"], 1); // a positive wait runs at least one frame
    EXPECT_GT(Answer("state")["time"].get<double>(), one["time"].get<double>());
}

TEST_F(Runner, TheClockIsSetInLocalTimeRunsOnWithGameTimeAndMovesOnWithoutFrames) {
    ASSERT_NE(game, nullptr);
    // The answer repeats the local time and the zone; the engine itself must hold the instant in
    // UTC, here 07:30.
    json answer = Answer("clock 2024-05-01T09:30:00+02:00");
    EXPECT_EQ(answer["local"], "2024-05-01T09:30:00");
    EXPECT_EQ(answer["utcOffset"], "+02:00");
    // An offset of zero minutes leaves the instant unshifted, so `hour` is the UTC hour: 9 less
    // the 2 hours of the zone.
    const engine::LocalDateTime utc =
        engine::to_local_date_time(t.engine.wall_clock().now_utc(), std::chrono::minutes(0));
    EXPECT_EQ(utc.hour, 7);
    EXPECT_EQ(t.engine.wall_clock().utc_offset(), std::chrono::minutes(120));

    Answer("wait 10");
    // Ten seconds of waiting bring the clock to 09:30:10 and the step of 3600 s to 10:30:10. A
    // clock that stood still between commands would answer 10:30:00.
    EXPECT_EQ(Answer("clock +3600")["local"], "2024-05-01T10:30:10");
    // A time without a zone keeps the zone; a negative step sets the clock back.
    EXPECT_EQ(Answer("clock 2025-01-01T00:00")["utcOffset"], "+02:00");
    // One minute back from midnight on 1 January crosses the day, the month and the year.
    EXPECT_EQ(Answer("clock -60")["local"], "2024-12-31T23:59:00");
    // `Z` names a zone of its own, so the +02:00 kept until now gives way to zero.
    EXPECT_EQ(Answer("clock 2025-01-01T00:00:00Z")["utcOffset"], "+00:00");

    // The runner hands the engine its own clock back when it goes.
    runner.reset();
    EXPECT_GT(engine::to_local_date_time(t.engine.wall_clock().now_utc(), {}).year, 2024);
}

TEST_F(Runner, OpeningTheGameAgainHandsNoRecordInTwice) {
    ASSERT_NE(game, nullptr);
    Answer("dev scene Game");
    // The state after the first opening is the reference, so the test does not depend on the
    // balances a new game starts with.
    const json first = Answer("state");
    EXPECT_EQ(first["load"], (json{{"finished", true}, {"value", 1}, {"loginError", false}}));
    Answer("dev scene Game");
    const json second = Answer("state");
    EXPECT_EQ(second["scene"], "Game");
    // Records handed in a second time would show up here as a higher balance or level.
    EXPECT_EQ(second["wallet"]["balances"], first["wallet"]["balances"]);
    EXPECT_EQ(second["wallet"]["level"], first["wallet"]["level"]);
}

TEST_F(Runner, GameSceneBackKeyAndTapsReachThePanels) {
    ASSERT_NE(game, nullptr);
    json answer = Answer("dev scene Game");
    EXPECT_EQ(answer, (json{{"ok", true}, {"scene", "Game"}}));
    json state = Answer("state");
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["panels"]["open"], json::array());

    // The back key on the bare board opens the exit prompt; a second press closes it.
    EXPECT_EQ(Answer("back"), (json{{"ok", true}}));
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array({"Exit"}));
    Answer("back");
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array());

    // The panel is opened on the controller and not by a command: `state` has to report what the
    // game shows, whoever opened it.
    MenuButtonsController::Instance()->ShowPanel("Shop");
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array({"Shop"}));
    EXPECT_EQ(Answer("tap ShopScreenClose"), (json{{"ok", true}, {"tapped", "ShopScreenClose"}}));
    EXPECT_EQ(Answer("state")["panels"]["open"], json::array());
    // The button still exists in its closed panel, so the error says that it is not active instead
    // of that no button has this name.
    EXPECT_NE(Answer("tap ShopScreenClose")["error"].get<std::string>().find("not active"),
              std::string::npos);
}

// Records the application events the components hear.
struct PauseProbe : engine::Component {
    // In the order they came: true for a pause, false for a resume.
    std::vector<bool> heard;
    void on_paused(bool paused) override { heard.push_back(paused); }
};

TEST_F(Runner, PauseAndResumeReachTheComponentsOnceEach) {
    ASSERT_NE(game, nullptr);
    // The probe sits in the scene that is kept across loads, next to whatever scene the game has
    // open.
    auto& probe = t.engine.scenes().kept_scene().create_node("Probe").add_component<PauseProbe>();
    t.clock.run_frames(1);
    EXPECT_EQ(Answer("pause"), (json{{"ok", true}}));
    EXPECT_TRUE(Answer("state")["paused"].get<bool>());
    // The refused second pause must not reach the components either: the probe ends with one
    // `true` and one `false`.
    EXPECT_TRUE(Answer("pause").contains("error"));
    EXPECT_EQ(Answer("resume"), (json{{"ok", true}}));
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
}

TEST_F(Runner, AdOutcomesAreQueuedOnTheHeadlessNetwork) {
    ASSERT_NE(game, nullptr);
    // A cast to a reference throws when the engine has another kind of network, so the test fails
    // here and not on a null pointer further down.
    auto& network = dynamic_cast<engine::HeadlessAdNetwork&>(t.engine.ads());
    // `scripted` is a running total, so the expected answers are counted from what the network
    // already held.
    const std::size_t before = network.outcomes_scripted();
    EXPECT_EQ(Answer("ad skip")["scripted"], before + 1);
    EXPECT_EQ(Answer("ad fail")["scripted"], before + 2);
    EXPECT_EQ(network.outcomes_scripted(), before + 2);
}

TEST_F(Runner, LogAnswersTheLinesWrittenSinceTheLastLog) {
    ASSERT_NE(game, nullptr);
    // Takes away the lines written during the boot, so that the next `log` holds only the two
    // written here.
    Answer("log");
    t.engine.log().info("first");
    t.engine.log().error("second");
    EXPECT_EQ(Answer("log"), json::parse(R"({"lines": [{"level": "info", "message": "first"},
                                                       {"level": "error", "message": "second"}]})"));
    // Reading empties the log: a line is answered once.
    EXPECT_EQ(Answer("log"), json::parse(R"({"lines": []})"));

    for (std::size_t i = 0; i < ScriptRunner::kLogLimit + 3; ++i) {
        t.engine.log().info("line " + std::to_string(i));
    }
    const json full = Answer("log");
    EXPECT_EQ(full["lines"].size(), ScriptRunner::kLogLimit);
    EXPECT_EQ(full["dropped"], 3);
    EXPECT_EQ(full["lines"][0]["message"], "line 3");
}

TEST_F(Runner, StateHasTheSectionsOfWhatExistsAndTheWalletTakesDevGrants) {
    ASSERT_NE(game, nullptr);
    json state = Answer("state");
    EXPECT_EQ(state["scene"], "Boot");
    EXPECT_EQ(state["frame"], t.engine.time().frame);
    EXPECT_EQ(state["paused"], false);
    // A first start: the boot waits for the player to accept the privacy policy.
    EXPECT_EQ(state["load"], (json{{"finished", false}, {"value", 0}, {"loginError", false}}));
    EXPECT_EQ(state["login"], (json{{"logged", false}, {"player", nullptr}, {"error", nullptr}}));
    EXPECT_FALSE(state.contains("panels")); // no panel controller in the boot scene
    EXPECT_FALSE(state.contains("board"));

    // The wallet of the run, or one of this test's own when the boot order has none yet.
    std::unique_ptr<GoldManager> own;
    // A wallet made here has to outlive the grants and the last `state`, which is why `own` is
    // declared outside the block that fills it.
    GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        own = std::make_unique<GoldManager>(t.engine);
        own->onAwake();
        wallet = own.get();
    }
    // The grants add to what the wallet already has, so the expected figures are built on this
    // balance.
    const double gold = wallet->realCoinAmount(CoinType::Gold);
    // Without `top` the grant reaches the shown and the real balance at once; the test of `dev
    // give ... top` has the other case.
    EXPECT_EQ(Answer("dev give gold 250"),
              (json{{"ok", true}, {"shown", gold + 250}, {"real", gold + 250}}));
    Answer("dev give gems 7");
    Answer("dev give xp 1000"); // a level-1 bar needs about 34 experience
    state = Answer("state");
    const json& balances = state["wallet"]["balances"];
    EXPECT_EQ(balances["gold"], (json{{"shown", gold + 250}, {"real", gold + 250}}));
    EXPECT_EQ(balances["gems"]["real"],
              static_cast<double>(wallet->realCoinAmount(CoinType::Gems)));
    // The grant is many times the size of the first bar, yet it raises the level by one only.
    EXPECT_EQ(state["wallet"]["level"], 2);
    EXPECT_EQ(state["wallet"]["goldEarned"], static_cast<double>(wallet->GetGoldEarned()));
}

TEST_F(Runner, PauseListsTheRemindersResumeCancelsThemAndTheRankingSaysItHasNoLogin) {
    ASSERT_NE(game, nullptr);
    Answer("dev scene Game");
    // The reminders are set when the game is paused, for the time the player is away, and `state`
    // can still be asked for during the pause.
    Answer("pause");
    json state = Answer("state");
    ASSERT_EQ(state["notifications"].size(), 6u); // merge level 1: no roulette reminder
    EXPECT_EQ(state["notifications"][0]["id"], 0);
    EXPECT_EQ(state["notifications"][0]["title"], "FLORIMBO");
    // Delays are in seconds: the first reminder comes after 6 hours (21600) and the last after 32
    // hours (115200).
    EXPECT_EQ(state["notifications"][0]["delay"], 21600);
    EXPECT_EQ(state["notifications"][5]["delay"], 115200);
    Answer("resume");
    // The player is back, so none of the six may still be due.
    EXPECT_EQ(Answer("state")["notifications"], json::array());

    Answer("dev panel Ranking");
    state = Answer("state");
    // Without a login the panel opens all the same, with a message in place of the rows and no row
    // for the player.
    EXPECT_EQ(state["ranking"]["status"], "Server Connection Error");
    EXPECT_EQ(state["ranking"]["rows"], json::array());
    EXPECT_EQ(state["ranking"]["ownRow"], nullptr);
}

TEST_F(Runner, AGrantOnTopFliesToItsCounterAndTheShownBalanceCatchesUp) {
    ASSERT_NE(game, nullptr);
    Answer("dev scene Game");
    // Both balances are kept, because `top` moves them at different times: `real` with the
    // command, `shown` once the coins arrive.
    const json before = Answer("state")["wallet"]["balances"]["gold"];
    const double shown = before["shown"].get<double>();
    const double real = before["real"].get<double>();
    // The real balance has the 500 already, while the shown one has not moved.
    EXPECT_EQ(Answer("dev give gold 500 top"),
              (json{{"ok", true}, {"shown", shown}, {"real", real + 500}}));
    Answer("wait 0.2");
    EXPECT_EQ(Answer("state")["wallet"]["balances"]["gold"]["shown"], shown) << "still flying";
    // 1.7 s after the grant the flight is over. The shown balance is compared with the real one,
    // since catching up means that the two are equal.
    Answer("wait 1.5");
    EXPECT_EQ(Answer("state")["wallet"]["balances"]["gold"],
              (json{{"shown", real + 500}, {"real", real + 500}}));
}

// A board of four cells (the last locked) that records what the runner asks of it; the runner
// finds it among the scene's components.
class FakeBoard final : public engine::Component, public AutomationBoard {
public:
    // The values are id, unlocked, plant level, box level and box type, with level 0 for none. So
    // cell 0 is free, cell 1 holds a level-3 plant, cell 2 a special level-2 box, and cell 3 is
    // empty but locked: one cell for each answer `dev spawn` can give.
    std::vector<AutomationCell> cells{{0, true, 0, 0, AutomationBoxType::Normal},
                                      {1, true, 3, 0, AutomationBoxType::Normal},
                                      {2, true, 0, 2, AutomationBoxType::Special},
                                      {3, false, 0, 0, AutomationBoxType::Normal}};
    std::vector<std::string> calls;
    // The cell `GenerateBox` claims to have used; a test sets it to none to play a board where the
    // box finds no place.
    std::optional<int> boxCell = 0;
    int waiting = 0;

    std::vector<AutomationCell> Cells() const override { return cells; }
    // Cells stand one unit apart on the x axis, so the cell a pointer event landed on can be read
    // from its x. An id past the last cell has no position.
    std::optional<AutomationPoint> CellPosition(int id) const override {
        return id < 4 ? std::optional(AutomationPoint{float(id), 0.0f}) : std::nullopt;
    }
    // None for a cell without a plant, which is how the runner comes to refuse a drag from an
    // empty cell.
    std::optional<AutomationPoint> PlantPosition(int id) const override {
        return id < 4 && cells[id].plantLevel > 0 ? CellPosition(id) : std::nullopt;
    }
    // Off the row of cells, so a release over the bin cannot be taken for one over a cell.
    AutomationPoint BinPosition() const override { return {0.0f, -3.0f}; }
    // Only the call is noted; `cells` stays as it was, so cell 0 still counts as free after a
    // spawn.
    void SpawnPlant(int id, int level) override {
        calls.push_back("spawn " + std::to_string(id) + " " + std::to_string(level));
    }
    std::optional<int> GenerateBox(int level, AutomationBoxType type) override {
        // The type is written as its number: in the calls checked below, `bought` is 1 and
        // `special` is 2.
        calls.push_back("box " + std::to_string(level) + " " +
                        std::to_string(static_cast<int>(type)));
        return boxCell;
    }
    int WaitingSpecialBoxes() const override { return waiting; }
};

// A fake board on a node of its own in the scene kept across loads.
FakeBoard& AddFakeBoard(engine::Engine& engine) {
    // The scene tree owns the node and its component; the caller gets a reference to set answers
    // on and to read the calls from. In the kept scene the board also stays when another scene is
    // loaded.
    return engine.scenes().kept_scene().create_node("FakeBoard").add_component<FakeBoard>();
}

TEST_F(Runner, DevSpawnAndBoxGoThroughTheBoardOnlyOntoFreeUnlockedCells) {
    ASSERT_NE(game, nullptr);
    FakeBoard& board = AddFakeBoard(t.engine);
    EXPECT_EQ(Answer("dev spawn cell:0 4"), (json{{"ok", true}, {"cell", 0}, {"level", 4}}));
    const struct {
        const char* line;
        const char* error;
    } refused[] = {
        {"dev spawn cell:1 1", "cell:1 is not free"}, // a plant
        {"dev spawn cell:2 1", "cell:2 is not free"}, // a box
        {"dev spawn cell:3 1", "cell:3 is locked"},
        {"dev spawn cell:9 1", "the board has no cell:9"},
    };
    // The runner has to refuse these itself: the fake board would accept and note any spawn.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.line);
        EXPECT_NE(Answer(r.line)["error"].get<std::string>().find(r.error), std::string::npos);
    }
    EXPECT_EQ(Answer("dev box 2 bought"),
              (json{{"ok", true}, {"cell", 0}, {"waitingSpecialBoxes", 0}}));
    // Now no cell is free for the box: the command still succeeds, with a null cell and the box
    // counted as waiting.
    board.boxCell = std::nullopt;
    board.waiting = 1;
    EXPECT_EQ(Answer("dev box 5 special"),
              (json{{"ok", true}, {"cell", nullptr}, {"waitingSpecialBoxes", 1}}));
    // Only the accepted commands are here. None of the four refused spawns reached the board.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"spawn 0 4", "box 2 1", "box 5 2"}));

    const json cells = Answer("state")["board"]["cells"];
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1], json::parse(R"({"id": 1, "unlocked": true, "plant": 3, "box": null})"));
    EXPECT_EQ(cells[2]["box"], json::parse(R"({"level": 2, "type": "special"})"));
    EXPECT_EQ(cells[3]["unlocked"], false);
}

// A node that takes the pointer, and what it heard.
struct TouchProbe : engine::Component, engine::PointerHandler {
    std::vector<std::string> heard;
    // Where the last release happened in the world, to be compared with the place of a cell or of
    // the bin.
    engine::Vector2 lastUp;
    void on_pointer_down(const engine::PointerEvent&) override { heard.push_back("down"); }
    void on_pointer_drag(const engine::PointerEvent&) override { heard.push_back("drag"); }
    void on_pointer_up(const engine::PointerEvent& event) override {
        heard.push_back("up");
        lastUp = event.world_position;
    }
};

TEST_F(Runner, TapsAndDragsOnTheBoardGoThroughThePointer) {
    ASSERT_NE(game, nullptr);
    AddFakeBoard(t.engine); // cell i stands at (i, 0)
    engine::Node& plant = t.engine.scenes().kept_scene().create_node("Plant");
    // Puts the node on cell 1, the fake board's only cell with a plant. The collider's radius of
    // 0.3 is less than the distance of 1 between cells, so a pointer on a neighbouring cell misses
    // it.
    plant.transform().x = 1.0f;
    plant.add_component<engine::CircleCollider>(0.3f);
    auto& probe = plant.add_component<TouchProbe>();
    t.clock.run_frames(1);

    EXPECT_EQ(Answer("tap cell:1"), (json{{"ok", true}, {"tapped", "cell:1"}}));
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"down", "up"}));
    // The same node, now found by its name; the second press and release bring the events to four.
    EXPECT_EQ(Answer("tap Plant"), (json{{"ok", true}, {"tapped", "Plant"}}));
    EXPECT_EQ(probe.heard.size(), 4u);

    probe.heard.clear();
    // One frame for the press, `kDragSteps` for the way, one held over the target and one for the
    // release. The probe hears one event in each, hence the same number below.
    EXPECT_EQ(Answer("drag cell:1 cell:3")["frames"], ScriptRunner::kDragSteps + 3);
    // Dragged every frame after the press, the held frame included, then released over cell 3.
    ASSERT_EQ(probe.heard.size(), ScriptRunner::kDragSteps + 3u);
    EXPECT_EQ(probe.heard.front(), "down");
    EXPECT_EQ(probe.heard.back(), "up");
    // Cell 3 stands at x = 3. It is locked, which does not matter to the pointer: whether a plant
    // may go there is for the board to decide.
    EXPECT_NEAR(probe.lastUp.x, 3.0f, 1e-3);
    EXPECT_NEAR(probe.lastUp.y, 0.0f, 1e-3);

    probe.heard.clear();
    // The probe only listens and does not move its node, so `Plant` is still on cell 1 for this
    // second drag.
    Answer("drag Plant bin");
    EXPECT_NEAR(probe.lastUp.y, -3.0f, 1e-3);
    EXPECT_NE(Answer("drag cell:0 bin")["error"].get<std::string>().find("cell:0 holds no plant"),
              std::string::npos);
}

// The upgrades manager on its own, with a runner that has no assembled game.
TEST(ScriptRunnerState, TheUpgradeSectionsShowBoostsMultipliersAndFeeding) {
    testing_support::TestEngine t;
    {
        engine::SceneTree::BuildScope build(t.scene().tree());
        t.scene().create_node("Host").add_component<RoutineHost>();
    }
    t.clock.run_frames(1);
    BonoManager bono(t.engine);
    // Builds an upgrade with one entry per multiplier in each list, taking two plants of level 3
    // at every step. The two item lists are sized before `multipliers` is moved from, since its
    // size cannot be relied on afterwards.
    const auto upgrade = [](BonoManager::UpgradeType type, std::vector<float> multipliers) {
        BonoManager::Upgrade made;
        made.type = type;
        made.itemsAmount = std::vector<int>(multipliers.size(), 2);
        made.itemsLevel = std::vector<int>(multipliers.size(), 3);
        made.multipliers = std::move(multipliers);
        return made;
    };
    // Speed has two levels, 0 and 1, and so one step left to buy. Earning has a single one and is
    // at its last level from the start.
    bono.SetUpgrades({upgrade(BonoManager::UpgradeType::Speed, {1.1f, 1.3f}),
                      upgrade(BonoManager::UpgradeType::Earning, {1.0f})});
    bono.onAwake();
    bono.onStart();
    bono.StartBoost(BonoManager::UpgradeType::Speed);
    // Without a game the runner still answers for what it finds in the engine and for the upgrades
    // manager, but leaves out `load`.
    ScriptRunner runner(t.engine, nullptr);
    runner.Execute("wait 1");

    const json state = runner.Execute("state").value();
    EXPECT_FALSE(state.contains("load")); // no game: no boot object
    const json& speed = state["boosts"]["Speed"];
    EXPECT_EQ(speed["running"], true);
    EXPECT_EQ(speed["timeLeft"], bono.BoostTimeLeft(BonoManager::UpgradeType::Speed));
    EXPECT_EQ(state["boosts"]["Earning"]["running"], false);
    EXPECT_FLOAT_EQ(state["multipliers"]["speed"].get<float>(), BonoManager::speedMultiplier());
    // 1.1 is the factor of level 0 alone, so a larger value shows that the running boost is
    // multiplied in.
    EXPECT_GT(state["multipliers"]["speed"].get<float>(), 1.1f); // the boost counts
    // Single-precision factors as their shortest decimals: 1.1, not 1.100000023841858.
    EXPECT_EQ(state["upgrades"][0],
              json::parse(R"({"type": "Speed", "level": 0, "lastLevel": 1, "multiplier": 1.1,
                              "itemLevel": 3, "itemsNeeded": 2, "itemsAdded": 0})"));
    // A maxed upgrade asks for nothing more.
    EXPECT_FALSE(state["upgrades"][1].contains("itemsNeeded"));
}

// One whole run from a fresh engine seeded with `seed`: the answers it prints.
std::string RunFresh(std::uint32_t seed, const std::string& script) {
    // Nothing is shared with another run: platform, random source, engine, clock and game are
    // built here, each on those before it, and go in reverse order. The seed is therefore all that
    // can differ between two calls with the same script.
    headless::HeadlessPlatform platform;
    engine::SeededRandom random(seed);
    engine::Engine engine(platform, random);
    headless::VirtualClock clock(engine);
    auto game = game_testing::BootShippedGame(engine, clock);
    if (game == nullptr) {
        // An empty text stands for a failed boot; the caller notices it by the number of lines.
        return {};
    }
    std::ostringstream out;
    {
        // No hooks are given, so this also runs a script without the wiring the fixture uses. The
        // block ends the runner while the game and the engine are still there.
        ScriptRunner runner(engine, game.get());
        std::istringstream in(script);
        runner.Run(in, out);
    }
    return out.str();
}

TEST(ScriptRunnerRuns, TheSameScriptWithTheSameSeedPrintsTheSameAnswers) {
    // The clock comes first, so both runs play at the same date whenever the test is started. The
    // waits and the box give random choices time to show up in the last `state`.
    const std::string script = "clock 2024-05-01T09:30:00\n"
                               "dev scene Game\n"
                               "wait 30\n"
                               "back\n"
                               "wait 2.5\n"
                               "ad skip\n"
                               "state\n"
                               "log\n"
                               "dev box 1 normal\n"
                               "wait 12\n"
                               "state\n";
    const std::string first = RunFresh(7, script);
    // Eleven commands, eleven answers. Without this check two runs that both failed to boot would
    // count as equal.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 11);
    EXPECT_EQ(RunFresh(7, script), first);
}

} // namespace

namespace {

TEST_F(Runner, TextThatIsNotUtf8IsRefusedOrReplacedAndTheRunGoesOn) {
    ASSERT_NE(game, nullptr);
    // A lone 0xE9 byte is an accented e in Latin-1 but not valid UTF-8. The JSON library throws by
    // default when it writes such a string, so an unfiltered log line would break the answer to
    // `log`.
    t.engine.log().info("a name from outside: caf\xE9");
    const std::vector<std::string> answers = Run("tap Caf\xE9\n# caf\xE9, a comment\nlog\nstate\n");
    // Four lines give three answers: the comment holds the same byte, but a comment is skipped
    // without an error.
    ASSERT_EQ(answers.size(), 3u);
    // The offset counts bytes from 0: `tap ` takes 0 to 3 and `Caf` 4 to 6, which leaves the bad
    // byte at 7.
    EXPECT_EQ(json::parse(answers[0])["error"],
              "the line is not UTF-8 text (byte 0xE9 at offset 7); it was not run");
    // A log line carrying such bytes is answered with U+FFFD in their place.
    const json log = json::parse(answers[1]);
    // EF BF BD is U+FFFD in UTF-8; the text before the bad byte is kept.
    EXPECT_EQ(log["lines"][0]["message"], "a name from outside: caf\xEF\xBF\xBD");
    EXPECT_EQ(json::parse(answers[2])["scene"], "Boot");
}

} // namespace

namespace {

TEST_F(Runner, DevConsoleOpensTheBackendConsoleDrivesItAndShowsItInTheState) {
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(Answer("state").contains("console")) << "absent until a script opens it";
    // Pressing does not open the console by itself; a script has to ask for it first.
    EXPECT_EQ(Answer("dev console press Statistics")["error"],
              "dev console: the console is not open (`dev console` opens it)");

    const json opened = Answer("dev console");
    EXPECT_EQ(opened["console"]["screen"], "None");
    // The button and the screen it leads to differ in name: `Statistics` opens `Statistic`.
    EXPECT_EQ(Answer("dev console press Statistics")["console"]["screen"], "Statistic");
    // The text is refused as a whole: the field stays at 0 and does not take the leading 12.
    const json typed = Answer("dev console type statistic-value 12a3");
    EXPECT_EQ(typed["console"]["fields"]["statisticValue"], 0) << "letters keep the old number";
    // The quotes make the two words one text. Typing only fills the field; the press below puts
    // the name on the search list.
    Answer("dev console type statistic-name \"Total gold\"");
    const json added = Answer("dev console press Add##statistic");
    EXPECT_EQ(added["console"]["fields"]["statisticsToSearch"], json::array({"Total gold"}));
    // Labels and fields are looked up on the screen being shown, and the error names that screen.
    // `Statistics`, pressed with success from `None`, is refused below for the same reason.
    EXPECT_EQ(Answer("dev console press Buy")["error"],
              "dev console: no button \"Buy\" on the screen \"Statistic\"");
    EXPECT_EQ(Answer("dev console type amount 5")["error"],
              "dev console: no field \"amount\" on the screen \"Statistic\"");
    EXPECT_EQ(Answer("dev console press Statistics")["error"],
              "dev console: no button \"Statistics\" on the screen \"Statistic\"");
    const json state = Answer("state");
    EXPECT_EQ(state["console"]["screen"], "Statistic");
    // Only the presence of these keys is checked, not what they hold, so the test does not rest on
    // an answer from the backend.
    for (const char* kept :
         {"statistics", "account", "profile", "friends", "leaderboard", "titleExample",
          "userExample", "gems", "storeItems", "inventory", "news"}) {
        EXPECT_TRUE(state["console"]["results"].contains(kept)) << kept;
    }
    EXPECT_EQ(Answer("dev console spin")["error"],
              "usage: dev console [press LABEL | type FIELD TEXT | close]");

    EXPECT_EQ(Answer("dev console close")["ok"], true);
    // Closing takes the section out of `state` again, as it was before the console was opened.
    EXPECT_FALSE(Answer("state").contains("console"));
}

} // namespace
