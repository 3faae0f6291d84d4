// The reward pop-up: a reward shown with its kind's caption in the current language, its icon
// and the caller's amount; the opening clip's sound and particles; a kind without an entry
// closing the pop-up at once; and the authored entries, one for every kind.
#include "game/economy/reward_menu_ui.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/game_assembly.h"
#include "game/economy/reward_table.h"
#include "game/ui/language_library.h"
#include "game/ui/language_manager.h"
#include "tests/game/ui/panel_test_scene.h"
#include "tests/support/authored_animations.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using RewardType = RewardMenuUI::RewardType;

// Drives the reward pop-up with the shipped languages and animations, and checks the parser of its
// entries on its own. The fixture builds the pop-up's screen by hand and records panels opening
// and closing in events; Start() runs the first frame before a test opens a reward. From there
// OpenReward() shows the panel with the entry for the kind, while the opening clip brings the
// later sound and the particles. The RewardTable tests need no engine and work on the rewards file
// and on short JSON texts.
std::filesystem::path Assets() {
    return GameAssembly::default_assets_dir();
}

struct RewardMenuUITest : ::testing::Test {
    testing_support::TestEngine t;
    engine::AnimationLibrary animations = testing_support::load_authored_animations(Assets());
    LanguageManager languages{t.engine};
    testing_support::PanelTestScene scene{t, {"Reward", "Shop"}};
    RewardMenuUI* popup = nullptr;
    engine::Node* sparkles = nullptr;
    Strings events;
    engine::Connections listening;

    RewardMenuUITest() {
        std::string error;
        const auto library = LoadLanguageLibrary(Assets() / kLanguageFolder, error);
        EXPECT_TRUE(library) << error;
        languages.Assemble(*library);
        // Spanish makes the caption "Gemas", which differs from the id in the entry, so a test can
        // tell a translated caption from a raw one.
        languages.systemLanguage = [] { return SystemLanguage::Spanish; };
        languages.onAwake();

        engine::Node& screen = scene.Object("Reward");
        engine::SceneTree::BuildScope build(t.engine.scenes());
        screen.add_component<engine::Animator>(animations.controller("RewardPopup"));
        popup = &screen.add_component<RewardMenuUI>();
        // Just two kinds have an entry here, which leaves Bundle and Speed for the missing-entry
        // test. The last entry repeats Gems with another icon and scale: the first match has to
        // win, or the Gems test would see "other".
        popup->rewards = {{"RewardType_Gems", "reward_gems", RewardType::Gems, 1.0f},
                          {"RewardType_Warp", "reward_time_travel", RewardType::Warp, 1.5f},
                          {"Unused", "other", RewardType::Gems, 3.0f}};
        popup->icon = &screen.create_child("Icon").add_component<engine::ui::Image>();
        popup->rewardText = &screen.create_child("Caption").add_component<engine::ui::Text>();
        popup->infoText = &screen.create_child("Amount").add_component<engine::ui::Text>();
        sparkles = &screen.create_child("Sparkles");
        sparkles->add_component<engine::Animator>(animations.controller("RewardParticles"));
        sparkles->set_active(false);
        // The null slot checks that an unfilled entry is passed over when the particles start.
        popup->particles = {sparkles, nullptr};
        screen.create_child("CloseRewardButton")
            .add_component<engine::ui::Button>()
            .on_click.connect([this] { popup->Close(); })
            .release();

        listening += MenuButtonsController::onMenuOpenedInfo.connect(
            [this](const std::string& id) { events.push_back("opened " + id); });
        listening += MenuButtonsController::onMenusClosedInfo.connect(
            [this](const std::string& id) { events.push_back("closed " + id); });
    }
    void Start() { t.clock.run_frames(1); }
    bool Shown() const { return scene.Shown("Reward"); }
};

TEST_F(RewardMenuUITest, AGemsRewardShowsItsCaptionInTheCurrentLanguageAndTheAmount) {
    Start();
    popup->OpenReward(RewardType::Gems, "x20");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->rewardText->text(), "Gemas");
    EXPECT_EQ(popup->infoText->text(), "x20");
    EXPECT_EQ(popup->icon->sprite(), "reward_gems");
    EXPECT_FLOAT_EQ(popup->icon->node().transform().scale_x, 1.0f);
    EXPECT_EQ(events, Strings{"opened Reward"});
}

TEST_F(RewardMenuUITest, TheOpeningClipPlaysTheRewardSoundAndStartsTheParticles) {
    Start();
    popup->OpenReward(RewardType::Warp, "x4h");
    EXPECT_FLOAT_EQ(popup->icon->node().transform().scale_y, 1.5f);
    // The panel's own sound starts within the call, while "Reward" comes from the clip and is
    // heard once time runs.
    EXPECT_EQ(scene.Sounds(), Strings{"OpenPanel"});
    t.clock.run_for(0.5);
    EXPECT_EQ(scene.Sounds(), (Strings{"OpenPanel", "Reward"}));
    EXPECT_TRUE(sparkles->active_self());
    const auto* burst = sparkles->get_component<engine::Animator>();
    EXPECT_EQ(burst->current_clip_name(), "Burst");
    // Half a second has passed since opening, so a clip time below 0.5 shows that the burst began
    // partway through the opening clip and not with the call.
    EXPECT_LT(burst->clip_time(), 0.5);
}

TEST_F(RewardMenuUITest, ASecondRewardWhileShownReplacesTheContent) {
    Start();
    popup->OpenReward(RewardType::Gems, "x20");
    popup->OpenReward(RewardType::Warp, "x1h");
    EXPECT_EQ(popup->infoText->text(), "x1h");
    EXPECT_EQ(popup->icon->sprite(), "reward_time_travel");
    // The panel is already up, so the second call changes the content without another opening
    // event or sound; a single press then closes it.
    EXPECT_EQ(events, Strings{"opened Reward"});
    EXPECT_EQ(scene.Sounds(), Strings{"OpenPanel"});

    EXPECT_TRUE(engine::ui::press_button(t.engine.scenes(), "CloseRewardButton"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(events, (Strings{"opened Reward", "closed Reward"}));
}

TEST_F(RewardMenuUITest, AKindWithoutAnEntryShowsNothingAfterTheCall) {
    Start();
    popup->OpenReward(RewardType::Bundle, "x1");
    EXPECT_FALSE(Shown());
    // The pop-up opens and closes again within the one call, so listeners still see a matched
    // pair, and the amount is not written because no entry was found.
    EXPECT_EQ(events, (Strings{"opened Reward", "closed Reward"}));
    EXPECT_EQ(popup->infoText->text(), "");

    popup->OpenReward(RewardType::Gems, "x5");
    popup->OpenReward(RewardType::Speed, "x2"); // closes the reward already up too
    EXPECT_FALSE(Shown());
}

TEST_F(RewardMenuUITest, ASecondPopupRemovesItsOwnObject) {
    Start();
    engine::Node& second = t.scene().create_node("Second");
    second.add_component<RewardMenuUI>();
    t.clock.run_frames(1);
    // The first pop-up became Instance() during Start(), so the later one gives way and its whole
    // node is gone after one frame.
    EXPECT_EQ(t.engine.scenes().find("Second"), nullptr);
    EXPECT_EQ(RewardMenuUI::Instance(), popup);
}

TEST(RewardTable, TheShippedEntriesCoverEveryKindWithACaptionInEveryLanguage) {
    std::string error;
    const auto rewards = LoadRewards(Assets() / kRewardsFile, error);
    ASSERT_TRUE(rewards) << error;
    ASSERT_EQ(rewards->size(), static_cast<std::size_t>(RewardMenuUI::kRewardTypeCount));
    const auto library = LoadLanguageLibrary(Assets() / kLanguageFolder, error);
    ASSERT_TRUE(library) << error;
    for (const LanguageDocument& document : library->documents) {
        for (const RewardMenuUI::Reward& reward : *rewards) {
            // The closing quote is part of the search, so an id that merely begins with the same
            // letters does not count as a match.
            EXPECT_NE(document.text.find("Id=\"" + reward.text + "\""), std::string::npos)
                << document.name << " lacks " << reward.text;
        }
    }
    for (int kind = 0; kind < RewardMenuUI::kRewardTypeCount; ++kind) {
        const auto type = static_cast<RewardType>(kind);
        EXPECT_EQ(RewardMenuUI::ParseRewardType(RewardMenuUI::RewardTypeName(type)), type);
    }
    // The round trip above would also pass with a name misspelt in both directions, so one is
    // checked against its literal.
    EXPECT_EQ(RewardMenuUI::RewardTypeName(RewardType::DiscountMultiplier), "DiscountMultiplier");
}

TEST(RewardTable, FaultsNameTheFileTheFieldAndTheValue) {
    // Builds one valid entry; extra has to start with a comma, as it goes in just before the
    // closing brace.
    const auto entry = [](std::string_view type, std::string extra = "") {
        return R"({"type": ")" + std::string(type) + R"(", "text": "T", "icon": "I")" + extra + "}";
    };
    std::string all;
    for (int kind = 0; kind < RewardMenuUI::kRewardTypeCount; ++kind) {
        // One entry for each kind in enum order, so index and kind agree: that is why the extra
        // Warp below sits at rewards[10] and clashes with rewards[4].
        all += (all.empty() ? "" : ",") +
               entry(RewardMenuUI::RewardTypeName(static_cast<RewardType>(kind)));
    }
    struct Case {
        std::string json;
        std::string error;
    };
    // Each text is valid JSON, so the faults are found by ParseRewards() itself. The order of its
    // checks shows too: an empty list beside a stray field reports the field, and a lone valid
    // Gems entry fails at the end for lacking Speed.
    const std::vector<Case> cases{
        {"3", "rewards.json: expected an object, got 3"},
        {"{}", "rewards.json: rewards: missing field"},
        {R"({"rewards": {}})",
         "rewards.json: rewards: expected a non-empty array of rewards, got {}"},
        {R"({"rewards": [], "x": 1})", "rewards.json: x: unknown field"},
        {R"({"rewards": [1]})", "rewards.json: rewards[0]: expected an object, got 1"},
        {R"({"rewards": [{"type": "Gold", "text": "T", "icon": "I"}]})",
         R"(rewards.json: rewards[0].type: expected a reward kind ("Gems" ... "DiscountMultiplier"), got "Gold")"},
        {R"({"rewards": [{"type": "Gems", "icon": "I"}]})",
         "rewards.json: rewards[0].text: missing field"},
        {R"({"rewards": [{"type": "Gems", "text": "T", "icon": 4}]})",
         "rewards.json: rewards[0].icon: expected a non-empty string, got 4"},
        {R"({"rewards": [)" + entry("Gems", R"(, "scale": 0)") + "]}",
         "rewards.json: rewards[0].scale: expected a number above 0, at most 10, got 0"},
        {R"({"rewards": [)" + entry("Gems", R"(, "size": 2)") + "]}",
         "rewards.json: rewards[0].size: unknown field"},
        {R"({"rewards": [)" + all + "," + entry("Warp") + "]}",
         R"(rewards.json: rewards[10].type: duplicate of rewards[4], "Warp")"},
        {R"({"rewards": [)" + entry("Gems") + "]}",
         R"(rewards.json: rewards: missing the kind "Speed", which the game announces)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(
            ParseRewards(engine::JsonFile("rewards.json", nlohmann::json::parse(c.json)), error))
            << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    // The same list without the extra entry has to pass, which shows that the duplicate case above
    // fails for the repeat alone.
    const auto parsed = ParseRewards(
        engine::JsonFile("rewards.json", nlohmann::json::parse(R"({"rewards": [)" + all + "]}")),
        error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FLOAT_EQ(parsed->front().scale, 1.0f); // the default
}

} // namespace
