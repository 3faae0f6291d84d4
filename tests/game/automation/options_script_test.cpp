// The options, rating and exit screens of the shipped game, played through the automation
// runner: the exit prompt stays or quits, the rating opens the store address on the headless
// device and shows the highest plant, and the language picked in the options reaches every
// text, the video screen's words and the `state` document.
#include "engine/ads/headless_ad_network.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/automation/script_runner.h"
#include "game/board/items_manager.h"
#include "game/social/server_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using json = nlohmann::ordered_json;

struct OptionsScript : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game;
    std::unique_ptr<ScriptRunner> runner;

    OptionsScript() : game(game_testing::BootShippedGame(t.engine, t.clock)) {
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
        Answer("dev scene Game");
        Answer("wait 0.5");
    }
    ~OptionsScript() override { runner.reset(); }

    json Answer(std::string_view line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(json());
    }
    json Open() { return Answer("state")["panels"]["open"]; }
    std::string TextOf(std::string_view node) {
        const engine::Node* found = t.engine.scenes().find(node);
        return found != nullptr ? found->get_component<engine::ui::Text>()->text() : "(none)";
    }
};

TEST_F(OptionsScript, TheExitPromptStaysOrQuits) {
    ASSERT_NE(game, nullptr);
    Answer("back");
    ASSERT_EQ(Open(), json::array({"Exit"}));
    EXPECT_EQ(Answer("tap StayButton")["ok"], true);
    EXPECT_EQ(Open(), json::array());
    EXPECT_FALSE(t.engine.quit_requested());

    Answer("back");
    EXPECT_EQ(Answer("tap QuitButton")["ok"], true);
    EXPECT_TRUE(t.engine.quit_requested());
}

TEST_F(OptionsScript, RatingOpensTheStorePageAndShowsTheHighestPlant) {
    ASSERT_NE(game, nullptr);
    Answer("dev panel Rate");
    Answer("wait 0.2");
    const auto* icon = t.engine.scenes().find("RateIcon")->get_component<engine::ui::Image>();
    EXPECT_EQ(icon->sprite(), ItemsManager::Instance()->getCurrentItem()->graphic.sprite);

    EXPECT_EQ(Answer("tap RateButton")["ok"], true);
    EXPECT_EQ(t.engine.headless_device().opened_urls(),
              (std::vector<std::string>{"market://details?id=com.velmora.florimbo"}));
    EXPECT_TRUE(ServerManager::isRated);
    EXPECT_EQ(Open(), json::array());
}

TEST_F(OptionsScript, TheLanguagePickedInTheOptionsReachesEveryText) {
    ASSERT_NE(game, nullptr);
    Answer("dev panel Options");
    Answer("wait 0.2");
    EXPECT_EQ(TextOf("OptionsLevel"), "Level: 1");
    EXPECT_EQ(TextOf("OptionsVersion"), "v" + std::string(engine::build_version()));
    EXPECT_EQ(TextOf("RankValue"), "-"); // no login, no place
    json options = Answer("state")["options"];
    EXPECT_EQ(
        options,
        (json{{"music", 1.0}, {"effects", 1.0}, {"language", "English"}, {"lastRename", nullptr}}));

    Answer("tap OptionsSettingsTab");
    // The shown tab's button cannot be used again; the other tab's content is hidden.
    EXPECT_NE(Answer("tap OptionsSettingsTab")["error"].get<std::string>().find("not interactable"),
              std::string::npos);
    EXPECT_EQ(t.engine.scenes().find("OptionsStats"), nullptr);
    const json picked = Answer("tap LanguageSpanish");
    ASSERT_EQ(picked["ok"], true) << picked.dump();
    EXPECT_EQ(Answer("state")["options"]["language"], "Spanish");
    EXPECT_FALSE(
        t.engine.scenes().find("LanguageSpanish")->get_component<engine::ui::Button>()->usable());
    // The desktop's video screen speaks the same language.
    const auto* ads = dynamic_cast<const engine::HeadlessAdNetwork*>(&t.engine.ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->captions().title, "Vídeo con recompensa");
    EXPECT_EQ(ads->captions().countdown_for(3), "Tu recompensa en 3 s");

    Answer("tap OptionsStatsTab");
    EXPECT_EQ(TextOf("OptionsLevel"), "Nivel: 1");
    EXPECT_EQ(TextOf("Title"), "Opciones");
    // An empty name is refused before anything else.
    Answer("tap RenameButton");
    EXPECT_EQ(Answer("state")["options"]["lastRename"], "Alert_Characters");
    // Without a login nothing is asked, and the player is told.
    EXPECT_EQ(Answer("type NicknameField \"Rosalind Green\""),
              (json{{"ok", true}, {"text", ""}})); // the field shows the nickname again
    EXPECT_EQ(Answer("state")["options"]["lastRename"], "Alert_NoConnection");
}

TEST_F(OptionsScript, TheSlidersSetTheVolumes) {
    ASSERT_NE(game, nullptr);
    Answer("dev panel Options");
    Answer("tap OptionsSettingsTab");
    EXPECT_EQ(Answer("slide MusicSlider 0.25"), (json{{"ok", true}, {"value", 0.25}}));
    EXPECT_EQ(Answer("slide EffectsSlider 7")["value"], 1.0);
    const json options = Answer("state")["options"];
    EXPECT_EQ(options["music"], 0.25);
    EXPECT_EQ(options["effects"], 1.0);
    EXPECT_NE(Answer("slide Nowhere 0.5")["error"].get<std::string>().find("no active slider"),
              std::string::npos);
}

} // namespace
