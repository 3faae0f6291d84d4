// The plant shop, upgrades, level-up and new plant screens on the shipped game: the level
// rewards paid once when the level screen closes (and the cell it brings), the shop's rows for
// a locked plant and for gold, gems and a video with a purchase through each, feeding a plant
// into an upgrade, and the new plant screen on a new highest merge level.
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/automation/script_runner.h"
#include "game/board/game_manager.h"
#include "game/board/item_ui.h"
#include "game/board/items_manager.h"
#include "game/board/level_menu_ui.h"
#include "game/board/shop_items_panel_ui.h"
#include "game/board/unlock_item_menu_ui.h"
#include "game/board/upgrade_ui.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "tests/game/assembly/shipped_game.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// Each test gets a freshly booted game and drives it mostly as text commands through the script
// runner, then compares the JSON that the state command answers with the components on the
// screens. The members depend on each other in declaration order: the engine first, then the game
// built on it, then the runner that is given both. The constructor enters the Game scene and lets
// half a second run, so a test body starts on a running board.
struct Screens : ::testing::Test {
    testing_support::TestEngine t;
    std::unique_ptr<GameAssembly> game = game_testing::BootShippedGame(t.engine, t.clock);
    std::unique_ptr<ScriptRunner> runner;

    Screens() {
        // The runner gets the game as a raw pointer; the fixture keeps ownership, so the game has
        // to outlive the runner.
        runner = std::make_unique<ScriptRunner>(t.engine, game.get(),
                                                game_testing::HeadlessHooks(t.platform, t.clock));
        Ok("dev scene Game");
        Ok("wait 0.5");
    }
    // The runner goes first, while the engine and the game it was given still exist.
    ~Screens() override { runner.reset(); }

    // Runs one command. A missing answer is recorded as a failure but comes back as a null JSON
    // value, so the test goes on and later checks still report.
    json Answer(const std::string& line) {
        const auto answer = runner->Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(json());
    }
    // For commands whose answer only matters when it holds an error. A null answer has no such
    // key, so a command already reported by Answer does not fail a second time here.
    void Ok(const std::string& line) {
        const json answer = Answer(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    }
    json State() { return Answer("state"); }
    // Returns a copy, a snapshot of this moment; ask again after each command that may open or
    // close a panel.
    json OpenPanels() { return State()["panels"]["open"]; }
    int UnlockedCells() {
        int count = 0;
        // The state needs a name of its own: looping straight over a part of the temporary would
        // leave the loop with a dangling reference.
        const json state = State();
        for (const json& cell : state["board"]["cells"]) {
            count += cell["unlocked"] == true ? 1 : 0;
        }
        return count;
    }
    // Reads the real entry of the currency. The conversion throws if that entry is not a number,
    // so a misspelt currency ends the test instead of reading as zero.
    double Balance(const std::string& currency) {
        return State()["wallet"]["balances"][currency]["real"].get<double>();
    }
    // Finds a component by the name of its node, the first match in walking order. The node must
    // exist and carry a T, since the result is a reference; the expectation puts the wanted name
    // in the log.
    template <typename T> T& On(std::string_view node) {
        engine::Node* found = nullptr; // shown or hidden
        t.engine.scenes().for_each_node([&](engine::Node& each) {
            if (found == nullptr && each.name() == node) {
                found = &each;
            }
        });
        EXPECT_NE(found, nullptr) << node;
        return *found->get_component<T>();
    }
    LevelMenuUI& Level() { return On<LevelMenuUI>("LevelContent"); }
    // Every plant on the board into the bin (boxes stay).
    void ClearBoard() {
        // A copy taken before the first drag, so the loop keeps its list of cells while the drags
        // change the board.
        const json cells = State()["board"]["cells"];
        for (const json& cell : cells) {
            if (cell["unlocked"] == true && !cell["plant"].is_null()) {
                Ok("drag cell:" + std::to_string(cell["id"].get<int>()) + " bin");
                Ok("wait 0.3");
            }
        }
    }
    // Does nothing when the level screen is not open, so a loop can call it before every level-up,
    // including the first.
    void CloseLevelScreen() {
        const json open = OpenPanels();
        if (std::find(open.begin(), open.end(), "Level") != open.end()) {
            Ok("tap LevelClose");
        }
    }
    // One level more: a grant of experience raises the level by one at most.
    void LevelUp() { Ok("dev give xp 1000000000000"); }
    // The merge level rises one level at a time, each new plant with its screen, closed.
    void ReachMergeLevel(int level) {
        // Level 1 is the starting point, so reaching level 6 takes five rounds, 2 to 6. Each round
        // waits for the new plant's screen before tapping it shut, then bins the plant so that
        // cell 0 is free for the next spawn.
        for (int next = 2; next <= level; ++next) {
            Ok("dev spawn cell:0 " + std::to_string(next));
            Ok("wait 0.7");
            Ok("tap UnlockScreenClose");
            Ok("wait 0.3");
            Ok("drag cell:0 bin");
            Ok("wait 0.5");
        }
    }
};

TEST_F(Screens, TheLevelScreenPaysItsLatestRewardOnceAndOpensTheCellWhenItCloses) {
    ASSERT_NE(game, nullptr);
    // Balances are compared with this starting value, so the test does not depend on how many gems
    // a new game holds.
    const double gems = Balance("gems");
    LevelUp(); // level 2: a new cell, no gems
    Ok("wait 0.5");
    EXPECT_EQ(OpenPanels(), json::array({"Level"}));
    EXPECT_EQ(UnlockedCells(), 4) << "the cell waits for the screen to close";
    LevelUp(); // level 3 before closing: its reward replaces the first
    Ok("wait 0.5");
    // Objects of this JSON type keep their key order and compare by it, so the check covers the
    // order level, gems, goldSeconds as well as the values.
    const json pending = State()["levelUp"]["pending"];
    EXPECT_EQ(pending, json::parse(R"({"level":3,"gems":10,"goldSeconds":0.0})"));
    LevelMenuUI& screen = Level();
    EXPECT_EQ(screen.level->text(), "3");
    EXPECT_EQ(screen.nextReward->text(), "Next reward: <sprite=0> at level 6");
    EXPECT_TRUE(screen.gemsPanel->active_self());
    EXPECT_EQ(screen.gemsReward->text(), "+10");
    EXPECT_TRUE(screen.spacePanel->active_self());
    EXPECT_FALSE(screen.goldPanel->active_self());
    EXPECT_EQ(Balance("gems"), gems) << "nothing is paid while the screen is open";

    Ok("tap LevelClose");
    Ok("wait 0.5");
    EXPECT_EQ(OpenPanels(), json::array());
    // Four cells plus one for each of the two levels: the second reward replaced the first one's
    // record, yet the cell of level 2 still opens.
    EXPECT_EQ(UnlockedCells(), 6);
    EXPECT_EQ(Balance("gems"), gems + 10);
    EXPECT_TRUE(State()["levelUp"]["pending"].is_null());
    // Called on the component directly because the screen is already closed and its button is out
    // of play.
    screen.Close(); // a second close pays nothing more
    EXPECT_EQ(Balance("gems"), gems + 10);
}

TEST_F(Screens, TheGoldOfTheLevelScreenIsTheBoardsGoldPerSecondWhenItCloses) {
    ASSERT_NE(game, nullptr);
    // Without a plant the board would earn nothing, and the gold reward, a number of seconds times
    // the rate, could not be told from no reward.
    Ok("dev spawn cell:1 1");
    struct Case {
        int level;
        std::int32_t gems;
        double goldSeconds;
        bool space;
    };
    // Level 6: gems, next milestone 9; level 7: an hour of gold beside the new cell; from
    // level 10 the board is full: four hours of gold instead of a cell.
    const std::vector<Case> cases = {
        {6, 15, 0.0, true}, {7, 0, 3600.0, true}, {10, 0, 14400.0, false}};
    int reached = 1;
    for (const Case& c : cases) {
        // Five level-ups lead to level 6, one more to 7 and three more to 10. The previous screen
        // is closed before each, so rewards do not pile up, and the last one stays open for the
        // checks below.
        while (reached < c.level) {
            CloseLevelScreen();
            LevelUp();
            Ok("wait 0.3");
            ++reached;
        }
        const json pending = State()["levelUp"]["pending"];
        EXPECT_EQ(pending["gems"], c.gems) << "level " << c.level;
        EXPECT_EQ(pending["goldSeconds"], c.goldSeconds) << "level " << c.level;
        EXPECT_EQ(Level().spacePanel->active_self(), c.space) << "level " << c.level;
        EXPECT_EQ(Level().goldPanel->active_self(), c.goldSeconds > 0.0) << "level " << c.level;
    }
    // Gem rewards come at multiples of three in these tests, so after level 10 the next is 12.
    EXPECT_EQ(Level().nextReward->text(), "Next reward: <sprite=0> at level 12");
    // The rate and the balance are read right before the tap with no wait between, so income over
    // time does not blur the sum. A rate of 2 per second would pay 2 * 14400 = 28800.
    const double perSecond = GameManager::Instance()->GetGoldPerSecond();
    ASSERT_GT(perSecond, 0.0);
    const double gold = Balance("gold");
    Ok("tap LevelClose");
    EXPECT_DOUBLE_EQ(Balance("gold"), gold + perSecond * 14400.0);
}

TEST_F(Screens, ShopRowsOfferEachPlantAsTheCatalogueSellsItAndBuyThroughEachWay) {
    ASSERT_NE(game, nullptr);
    ReachMergeLevel(6); // levels 1-2 for gold (2 free for a video), 3-4 for gems, 5-6 not yet
    Ok("wait 100");     // the free plant is offered within a minute and a half
    ClearBoard();       // of the free boxes that came meanwhile
    Ok("dev give gems 100");
    Ok("dev panel Shop");
    // Taken before any purchase; the gold price in it is the one the first purchase must charge,
    // whatever the row shows afterwards.
    const json rows = State()["shopItems"];
    ASSERT_GE(rows.size(), 7u);
    std::vector<std::string> offers;
    for (std::size_t i = 0; i < 7; ++i) {
        offers.push_back(rows[i]["offer"].get<std::string>());
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"gold", "video", "gems", "gems", "locked", "locked",
                                                "locked"}));

    // Cards and state rows share their index, and index i stands for plant level i + 1. With merge
    // level 6 reached, index 6 is the first plant not yet seen, while index 4 is level 5, seen but
    // still locked.
    const std::vector<ItemUI*>& cards = On<ShopItemsPanelUI>("ShopScreen").cards();
    ASSERT_GE(cards.size(), 7u);
    ItemUI& gold = *cards[0];
    ItemUI& video = *cards[1];
    ItemUI& gems = *cards[2];
    ItemUI& unreached = *cards[6];
    EXPECT_EQ(gold.goldPrice->text(), Coin(rows[0]["price"].get<double>()).ToString());
    EXPECT_EQ(gold.buttonImage->sprite(), gold.goldColor);
    EXPECT_EQ(video.goldPrice->text(), "VIDEO!  <sprite=0>");
    EXPECT_EQ(video.buttonImage->sprite(), video.videoColor);
    EXPECT_EQ(video.goldPrice->inline_icon(), video.freeAsset);
    EXPECT_EQ(gems.goldPrice->text(), "<sprite=0>" + std::to_string(gems.item()->gemsPrice));
    EXPECT_EQ(gems.buttonImage->sprite(), gems.gemsColor);
    EXPECT_EQ(unreached.itemName->text(), "??????");
    EXPECT_EQ(unreached.icon->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(unreached.goldPrice->text(), "Locked");
    EXPECT_EQ(unreached.buttonImage->sprite(), unreached.disabledColor);
    EXPECT_EQ(cards[4]->goldPrice->text(), "Locked") << "reached, but not for sale yet";

    // Counts the cells that hold a box. A purchase delivers a box rather than a plant, so this
    // count shows whether something was bought.
    const auto boxes = [&] {
        int count = 0;
        const json state = State();
        for (const json& cell : state["board"]["cells"]) {
            count += cell["box"].is_null() ? 0 : 1;
        }
        return count;
    };
    const double goldBefore = Balance("gold");
    const double gemsBefore = Balance("gems");
    const int boxesBefore = boxes();
    // The refused purchase comes first, so the two boxes counted after the gold and gems purchases
    // can only be theirs.
    unreached.BuyItem();
    EXPECT_EQ(boxes(), boxesBefore) << "a locked plant is not sold";
    gold.BuyItem();
    EXPECT_DOUBLE_EQ(Balance("gold"), goldBefore - rows[0]["price"].get<double>());
    gems.BuyItem();
    EXPECT_EQ(Balance("gems"), gemsBefore - gems.item()->gemsPrice);
    EXPECT_EQ(boxes(), boxesBefore + 2);
    // The ad command is given before the purchase that needs it, and the second after it leaves
    // time for the box to arrive.
    Ok("ad complete");
    video.BuyItem();
    Ok("wait 1");
    EXPECT_EQ(boxes(), boxesBefore + 3) << "the video paid for the free plant";

    EXPECT_NE(State()["shopItems"][1]["offer"], "video") << "the offer was used";
    // Closed boxes do not open under the panel; a full board refuses the purchase.
    while (GameManager::Instance()->SpaceAvailable()) {
        // Each purchase has to fill a cell for this loop to end, so the gold in the wallet must
        // cover all the remaining space.
        gold.BuyItem();
    }
    const double goldFull = Balance("gold");
    gold.BuyItem();
    EXPECT_EQ(Balance("gold"), goldFull) << "nothing is bought onto a full board";
}

TEST_F(Screens, FeedingAPlantMovesItFromTheBoardIntoTheUpgrade) {
    ASSERT_NE(game, nullptr);
    // One plant where three are asked for, so a single feed uses up the supply and leaves the
    // upgrade unfinished at 1 of 3.
    Ok("dev spawn cell:1 3"); // the speed upgrade asks for three plants of level 3
    Ok("dev panel Upgrades");
    UpgradeUI& card = On<UpgradeUI>("Upgrade_Speed");
    EXPECT_EQ(card.title->text(), "Swift Sprinklers");
    EXPECT_EQ(card.info->text(), "Add 3 Lvl. 3 plants.");
    EXPECT_EQ(card.amount->text(), "(0/3)");
    EXPECT_EQ(card.data->text(), "Current: x1     <color=#FFFC00>Next: x1.1");
    EXPECT_EQ(card.available->text(), "Available: 1");
    EXPECT_EQ(card.upgradeButtonImage->sprite(), card.enabledSprite);
    EXPECT_EQ(card.iconUpgrade->sprite(), card.speedSprite);

    Ok("tap UpgradeFeed_Speed");
    Ok("wait 0.2");
    EXPECT_EQ(State()["upgrades"][0]["itemsAdded"], 1);
    EXPECT_TRUE(State()["board"]["cells"][1]["plant"].is_null());
    EXPECT_EQ(card.amount->text(), "(1/3)");
    // The slider holds the number of plants fed, not the fraction: one of three reads 1, not 0.33.
    EXPECT_FLOAT_EQ(card.amountSlider->value(), 1.0f);
    EXPECT_EQ(card.available->text(), "Available: 0");
    EXPECT_EQ(card.upgradeButtonImage->sprite(), card.disabledSprite);
    Ok("tap UpgradeFeed_Speed"); // no plant left: nothing happens
    EXPECT_EQ(State()["upgrades"][0]["itemsAdded"], 1);

    // The open card must retranslate its texts at once: no command or frame runs before the
    // checks, and the count in the text has to survive the change.
    LanguageManager::Instance()->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(card.info->text(), "Gib 3 Pflanzen von Level 3.");
    EXPECT_EQ(card.available->text(), "Verfügbar: 0");
}

TEST_F(Screens, ANewHighestMergeLevelShowsThePlantBetweenItsNeighbours) {
    ASSERT_NE(game, nullptr);
    Ok("dev spawn cell:0 1");
    Ok("dev spawn cell:1 1");
    Ok("wait 0.7");
    Ok("drag cell:0 cell:1");
    // Polls in short steps, at most 30 * 0.03 = 0.9 seconds, to catch the screen soon after it
    // opens. One long wait could run past the reveal and miss the old plant's picture that is
    // checked first.
    for (int frame = 0; frame < 30 && OpenPanels().empty(); ++frame) {
        Ok("wait 0.03"); // the merge's clip, then the new plant
    }
    EXPECT_EQ(OpenPanels(), json::array({"Unlock"}));
    UnlockItemMenuUI& screen = On<UnlockItemMenuUI>("UnlockContent");
    const ItemsManager& items = *ItemsManager::Instance();
    EXPECT_EQ(screen.icon->sprite(), items.getItem(1)->graphic.sprite) << "before the reveal";
    // Long enough for the reveal to finish: the icon then changes from plant 1 to plant 2, with
    // plants 1 and 3 on either side.
    Ok("wait 1.5");
    EXPECT_EQ(screen.itemName->text(), items.getItem(2)->graphic.name);
    EXPECT_EQ(screen.icon->sprite(), items.getItem(2)->graphic.sprite);
    EXPECT_EQ(screen.iconAux->sprite(), items.getItem(1)->graphic.sprite);
    EXPECT_EQ(screen.iconNext->sprite(), items.getItem(3)->graphic.sprite);
    EXPECT_FLOAT_EQ(screen.earningSlider->value(), static_cast<float>(static_cast<double>(
                                                       items.GoldAuxEarnings(*items.getItem(2)))));
    // Closes the screen through the back command, where ReachMergeLevel uses its close button.
    Ok("back");
    EXPECT_EQ(OpenPanels(), json::array());
}

TEST_F(Screens, AMaxedUpgradeShowsItsCompletedPanelAndTakesNoMorePlants) {
    ASSERT_NE(game, nullptr);
    Ok("dev panel Upgrades");
    UpgradeUI& card = On<UpgradeUI>("Upgrade_Offline");
    GameManager& board = *GameManager::Instance();
    // A reference to the live upgrade, so the loop below sees each feed change its level and the
    // plant level it asks for.
    const BonoManager::Upgrade& upgrade =
        *BonoManager::Instance()->GetUpgrade(BonoManager::UpgradeType::Offline);
    // The limit of 100 keeps a feed that does nothing from looping forever; the assertion after
    // the loop then reports it.
    for (int fed = 0; fed < 100 && upgrade.canUpgrade(); ++fed) {
        board.SpawnPlant(0, upgrade.itemLevel());
        card.AddItem();
    }
    ASSERT_FALSE(upgrade.canUpgrade());
    EXPECT_EQ(card.amount->text(), "Maxed");
    EXPECT_EQ(card.data->text(), "Current: x3");
    EXPECT_EQ(card.info->text(), "");
    EXPECT_EQ(card.available->text(), "");
    EXPECT_TRUE(card.completedPanel->active_self());
    EXPECT_FALSE(card.infoPanel->active_self());
    EXPECT_EQ(card.upgradeButtonImage->sprite(), card.disabledSprite);
    // A plant of the right level lies ready, so only the reached maximum can be the reason it is
    // not taken.
    board.SpawnPlant(0, upgrade.itemLevel());
    card.AddItem();
    EXPECT_FALSE(State()["board"]["cells"][0]["plant"].is_null()) << "the plant stays";
}

TEST_F(Screens, ADiscountLowersEveryGoldPriceOnTheShopCardsAtOnce) {
    ASSERT_NE(game, nullptr);
    Ok("dev panel Shop");
    ItemUI& first = *On<ShopItemsPanelUI>("ShopScreen").cards().at(0);
    // A copy from before the discount. The later expectations multiply this one, so the item's own
    // price may change or stay without affecting them.
    const Coin listPrice = first.item()->goldPrice;
    EXPECT_EQ(first.goldPrice->text(), listPrice.ToString());
    Ok("back");
    Ok("dev panel Upgrades");
    UpgradeUI& discount = On<UpgradeUI>("Upgrade_Discount");
    GameManager& board = *GameManager::Instance();
    for (int fed = 0; fed < 2; ++fed) { // two plants of level 6: from x1 to x0.95
        board.SpawnPlant(0, 6);
        discount.AddItem();
    }
    EXPECT_FLOAT_EQ(BonoManager::discountMultiplier(), 0.95f);
    // The shop is closed by now and its card is read through the reference taken earlier: the text
    // must follow the discount without the panel being opened again. A list price of 100 would
    // show as 95.
    EXPECT_EQ(first.goldPrice->text(), (listPrice * 0.95f).ToString());
    EXPECT_EQ(State()["shopItems"][0]["price"].get<double>(),
              static_cast<double>(listPrice * 0.95f));
}

// Needs no game, as the position is computed from three numbers by a static function. Here 1 is
// the top of the list and 0 its end.
TEST(ShopOpeningScroll, OpensAFewLevelsBelowTheHighestOne) {
    struct Case {
        int entries, highest, diff;
        float position;
    };
    // For 40 entries, highest level 12 and a margin of 2, the opening entry has index 12 - 2 - 1 =
    // 9 out of a last index of 39, giving 1 - 9/39, about 0.77. Levels 1 and 3 give an index of
    // zero or less and stay at the top, level 60 runs past the end and stops at 0, and a single
    // entry, where the divisor would be zero, gives 1.
    for (const Case c : {Case{40, 12, 2, 1.0f - 9.0f / 39.0f}, Case{40, 1, 2, 1.0f},
                         Case{40, 3, 2, 1.0f}, Case{40, 60, 2, 0.0f}, Case{1, 5, 2, 1.0f}}) {
        EXPECT_FLOAT_EQ(ShopItemsPanelUI::OpeningPosition(c.entries, c.highest, c.diff), c.position)
            << c.entries << " " << c.highest << " " << c.diff;
    }
}

} // namespace
