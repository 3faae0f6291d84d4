// Time travel: the gold of a card at the combined earnings multiplier, its captions in the
// current language, its gold caption following the earnings boost, buying with enough and with
// too few gems; and the authored cards file.
#include "game/rewards/time_travel_ui.h"

#include "engine/content/json_file.h"
#include "game/assembly/game_assembly.h"
#include "game/rewards/time_travel_table.h"
#include "game/ui/language_library.h"
#include "game/ui/language_manager.h"
#include "tests/game/rewards/reward_world.h"

#include <gtest/gtest.h>

namespace {

// The reward world plus a language manager and one card. By default the card sells 4 hours for 40
// gems, and the expected captions and amounts below are worked out from these two numbers.
struct TimeTravelWorld : rewards_testing::RewardWorld {
    // The base class is constructed before this member, so the engine it takes is already there.
    LanguageManager languages{world.t.engine};
    TimeTravelUI* card = nullptr;

    explicit TimeTravelWorld(int hours = 4, int gems = 40) : RewardWorld("TimeTravel") {
        std::string error;
        // Read from the shipped assets, so the captions the tests expect are the authored English
        // texts and change with that file.
        const auto library =
            LoadLanguageLibrary(GameAssembly::default_assets_dir() / kLanguageFolder, error);
        EXPECT_TRUE(library) << error;
        languages.Assemble(*library);
        // Set before onAwake so that the choice of language is in place when the manager wakes and
        // does not depend on the machine running the test.
        languages.systemLanguage = [] { return SystemLanguage::English; };
        languages.onAwake();
        engine::SceneTree::BuildScope build(world.t.scene().tree());
        card = &screen->add_component<TimeTravelUI>();
        card->hours = hours;
        card->gems = gems;
        // Gives each caption a node of its own under the screen and returns the text component for
        // the card's field.
        const auto text = [this](const char* name) {
            return &screen->create_child(name).add_component<engine::ui::Text>();
        };
        card->duration = text("Duration");
        card->gold = text("Gold");
        card->price = text("Price");
        card->info = text("Info");
    }
    // The board starts, then the screen is shown with a plant of 5 gold a second on the board.
    void Start() {
        world.t.clock.run_frames(1);
        // Planted before the panel is shown, because the first gold caption is worked out from the
        // board's 5 gold a second.
        world.Plant({1});
        world.panels->ShowPanel("TimeTravel");
        world.t.clock.run_frames(1);
    }
};

// The arguments are gold per second, hours and multiplier: 2 * 4 * 3600 * 5 = 144000, and a whole
// day at 1 gold a second is 86400.
TEST(TimeTravel, TheGoldCountsFullEarningsAndTheCombinedEarningsMultiplierInSinglePrecision) {
    EXPECT_DOUBLE_EQ(TimeTravelUI::TimeTravelGold(2, 4, 5.0f), 144000);
    EXPECT_DOUBLE_EQ(TimeTravelUI::TimeTravelGold(1, 24, 1.0f), 86400);
    // 3 h at 1.1: the factor is the float nearest 11880, not the exact double product.
    EXPECT_DOUBLE_EQ(TimeTravelUI::TimeTravelGold(1, 3, 1.1f),
                     static_cast<double>(3.0f * 3600.0f * 1.1f));
}

TEST(TimeTravel, TheCardsCaptionsAndItsGoldFollowingTheEarningsBoost) {
    TimeTravelWorld w;
    w.Start();
    EXPECT_EQ(w.card->duration->text(), "4 hours");
    EXPECT_EQ(w.card->info->text(), "Collect 4 hours of earnings right now!");
    EXPECT_EQ(w.card->price->text(), "<sprite=1>40");
    // 5 gold a second * 4 * 3600 seconds = 72000. What follows the colour tag, trailing space
    // included, is the text of a Coin, as the boosted comparison below relies on.
    EXPECT_EQ(w.card->gold->text(), "Get<color=#F1FF07><sprite=0>72000 ");
    // No frame is run between the boost and the next reading of the caption, so the card has to
    // refresh in answer to the boost itself.
    w.world.bono.StartBoost(BonoManager::UpgradeType::Earning);
    // Keeps the order of the card's arithmetic: hours, seconds and multiplier in float, then the
    // product with the gold per second in double.
    const double boosted = 5.0 * (4.0f * 3600.0f * BonoManager::earningsMultiplier());
    // With a multiplier of 1 the caption would read the same as before and the last comparison
    // would prove nothing, so the test stops here in that case.
    ASSERT_GT(boosted, 72000);
    EXPECT_EQ(w.card->gold->text(), "Get<color=#F1FF07>" + Coin(boosted).ToString());
}

// 50 - 40 leaves 10 gems, and the gold grows by 5 * 14400 = 72000. No frame runs between the two
// readings of the gold, so the plant adds nothing and the difference is exact.
TEST(TimeTravel, BuyingPaysTheGemsCreditsTheGoldOnTopAndAnnouncesTheHours) {
    TimeTravelWorld w;
    w.Start();
    w.Gems(50);
    const double gold = w.Real(CoinType::Gold);
    w.card->Buy();
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gems), 10);
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gold) - gold, 72000);
    // Two amounts are kept: the real one holds the purchase at once, while the counted one stays
    // at its old value until the coins arrive.
    EXPECT_DOUBLE_EQ(w.world.gold.coinAmount(CoinType::Gold), gold); // it flies to the counter
    EXPECT_EQ(w.Announced(), "x4h");
}

TEST(TimeTravel, TooFewGemsBuyNothing) {
    TimeTravelWorld w;
    w.Start();
    // One below the price, the nearest amount that must be refused; gems, gold and announcement
    // all stay as they were.
    w.Gems(39);
    const double gold = w.Real(CoinType::Gold);
    w.card->Buy();
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gems), 39);
    EXPECT_DOUBLE_EQ(w.Real(CoinType::Gold), gold);
    EXPECT_EQ(w.Announced(), "");
}

TEST(TimeTravelCards, TheShippedCardsLoadAndFaultsAreNamed) {
    std::string error;
    const auto shipped =
        LoadTimeTravelCards(GameAssembly::default_assets_dir() / kTimeTravelFile, error);
    ASSERT_TRUE(shipped) << error;
    // Four is also the most the parser accepts, as the last of the faults below shows.
    EXPECT_EQ(shipped->size(), 4u);

    // Each pair is a cards text and a fragment its error must contain: hours of zero, the same
    // hours twice, a missing field, an unknown field, and five cards where four are allowed.
    const std::vector<std::pair<std::string, std::string>> faults{
        {R"({"cards":[{"hours":0,"gems":5}]})", "cards[0].hours"},
        {R"({"cards":[{"hours":2,"gems":5},{"hours":2,"gems":9}]})", "duplicate"},
        {R"({"cards":[{"hours":2}]})", "gems"},
        {R"({"cards":[{"hours":2,"gems":5,"price":3}]})", "price"},
        {R"({"cards":[{"hours":1,"gems":1},{"hours":2,"gems":1},{"hours":3,"gems":1},)"
         R"({"hours":4,"gems":1},{"hours":5,"gems":1}]})",
         "at most 4"},
    };
    for (const auto& [text, named] : faults) {
        std::string fault;
        const auto file = engine::JsonFile::parse("time_travel.json", text, fault);
        // All the texts are well-formed JSON. Stopping here if one is not keeps a syntax error
        // from passing as the content fault under test.
        ASSERT_TRUE(file) << fault;
        EXPECT_FALSE(ParseTimeTravelCards(*file, fault)) << text;
        // Looks for a fragment only, so the wording around the named field may change.
        EXPECT_NE(fault.find(named), std::string::npos) << fault;
    }
}

} // namespace
