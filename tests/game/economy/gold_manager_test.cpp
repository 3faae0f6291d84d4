// The wallet: a new game's balances, the experience curve and the one-level-per-grant rule,
// on-top grants that cannot be spent before they arrive, the order of the events, refused
// payments with their shop panel or toast, and the save record with its load rule.
#include "game/economy/gold_manager.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/language_manager.h"
#include "tests/game/ui/panel_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Runs a real GoldManager on a small engine and records what it announces as lines of text in one
// shared trace. Setup wakes the store, then the wallet, and connects the recorders last; a test
// then loads a record or starts a new game, makes its calls and compares balances, trace, sounds
// and log. Two balances matter throughout: coinAmount is what has arrived and can be spent, while
// realCoinAmount also counts what is still on its way. A load has to come before a save, since the
// wallet hands over no record until then.
std::string Name(CoinType type) {
    return CoinTypeName(type);
}

// Member order matters: the engine comes first because the others are built on it, and listening
// comes last so that it is destroyed before the trace its lambdas write to.
struct Wallet : ::testing::Test {
    testing_support::TestEngine t;
    DataManager store{t.engine};
    LanguageManager languages{t.engine};
    GoldManager gold{t.engine};
    testing_support::PanelTestScene scene{t, {"Gems"}};
    engine::Template toast{"Toast", [](engine::Node& node) {
                               node.create_child("Label").add_component<engine::ui::Text>();
                           }};
    Alerter* alerter = nullptr;
    Strings trace;
    engine::Connections listening;

    Wallet() {
        std::vector<Sound> sounds;
        for (const char* name : {"OpenPanel", "LvlUp"}) {
            Sound sound;
            sound.clipName = name;
            sound.clips = {std::make_shared<const engine::AudioClip>(engine::AudioClip{name, 0.5})};
            sound.canThisSoundOverlap = true;
            sounds.push_back(std::move(sound));
        }
        scene.audio.SetSounds(std::move(sounds));
        languages.defaultXML = LanguageDocument{
            "English", "<Language><Texts><Text Id=\"Alert_Gold\" Value=\"Not enough gold!\"/>"
                       "</Texts></Language>"};
        languages.languagesXML = {*languages.defaultXML};
        languages.systemLanguage = [] { return SystemLanguage::English; };
        languages.onAwake();
        {
            engine::SceneTree::BuildScope build(t.scene().tree());
            alerter = &t.scene().create_node("Alerts").add_component<Alerter>();
            alerter->alertTemplate = &toast;
        }
        t.clock.run_frames(1);

        // Listen() comes after onStart(), so nothing announced during start-up reaches the trace.
        store.onAwake();
        gold.onAwake();
        gold.onStart();
        Listen();
    }

    void Listen() {
        // The inner parentheses build a std::string first; adding the literal straight to event
        // would add two pointers and not compile. The returned lambda copies event, so it can
        // outlive this helper.
        const auto named = [this](const char* event) {
            return [this, event](CoinType type) { trace.push_back(event + (" " + Name(type))); };
        };
        const auto amounted = [this](const char* event) {
            return [this, event](Coin amount, CoinType type) {
                trace.push_back(event + (" " + std::to_string(static_cast<int>(amount)) + " ") +
                                Name(type));
            };
        };
        listening += gold.onCoinsAdded.connect(named("added"));
        listening += gold.onFakeCoinsAdded.connect(named("fake"));
        listening += gold.onCoinsSpended.connect(named("spent"));
        listening += gold.onCoinsChanged.connect(named("changed"));
        listening += gold.onCoinsAddedDif.connect(amounted("addedDif"));
        listening += gold.onCoinsSpendedDif.connect(amounted("spentDif"));
        listening += gold.onCoinsAddedOnTop.connect(amounted("onTop"));
        listening += gold.onLevelChanged.connect([this] { trace.push_back("level"); });
        listening += gold.onGoldInsufficiency.connect([this] { trace.push_back("no gold"); });
        listening += gold.onGemsInsufficiency.connect([this] { trace.push_back("no gems"); });
        listening += MenuButtonsController::onMenuOpenedInfo.connect(
            [this](const std::string& panel) { trace.push_back("panel " + panel); });
    }

    // The store hands in `json` as the saved record (or none) on its load event.
    void Load(const std::string* json) {
        // Emptied first, so with a null json the wallet finds no record and starts a new game,
        // even after an earlier Load().
        store.userDatasLoaded.clear();
        if (json != nullptr) {
            store.userDatasLoaded[engine::record_key<GoldManager::UserData>()] = *json;
        }
        // The log is emptied before loading and the trace after it: a test can still read what the
        // load complained about, while its trace starts with its own first call.
        t.log.clear();
        store.onLoadUserData.publish();
        trace.clear();
    }
    void NewGame() { Load(nullptr); }
    // The record the wallet hands to the store on a save.
    std::string Saved() {
        // Cleared so that a record left by an earlier save cannot pass for a new one; an empty
        // result means the wallet handed over nothing.
        store.userDatasToSave.clear();
        store.onSaveUserData.publish();
        for (const auto& [key, json] : store.userDatasToSave) {
            if (key == "GoldManager+UserData") {
                return json;
            }
        }
        return "";
    }
    std::string ToastText() const {
        engine::Node* shown = alerter->ToastFor(GoldManager::kGoldAlertId);
        return shown ? shown->get_component_in_children<engine::ui::Text>()->text() : "";
    }
};

TEST_F(Wallet, ANewGameHasTwentyThousandGoldNoGemsAndLevelOne) {
    NewGame();
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 20000.0);
    EXPECT_EQ(gold.realCoinAmount(CoinType::Gold), 20000.0);
    EXPECT_EQ(gold.coinAmount(CoinType::Gems), 0.0);
    EXPECT_EQ(gold.coinAmount(CoinType::XP), 0.0);
    EXPECT_EQ(gold.GetLevel(), 1);
    EXPECT_EQ(gold.GetGoldEarned(), 0.0);
    EXPECT_EQ(Saved(), R"({"earned":0.0,"level":1,"coins":[{"amount":20000.0,"type":0},)"
                       R"({"amount":0.0,"type":1},{"amount":0.0,"type":2}]})");
}

TEST_F(Wallet, ExperienceNeededFollowsTheSinglePrecisionCurve) {
    // The curve is 30 times 1.37 to the power 2 * level - 1.6: level 1 gives 1.37^0.4 * 30 = 34.03
    // and level 10 gives 1.37^18.4 * 30, about 9835. Each level therefore costs about 1.88 times
    // the one before.
    const struct {
        int level;
        double approx;
        double within;
    } cases[] = {{1, 34.03, 0.005}, {2, 63.86, 0.005}, {3, 119.86, 0.005}, {10, 9835.0, 0.5}};
    for (const auto& c : cases) {
        const double needed = GoldManager::XPNeeded(c.level);
        EXPECT_NEAR(needed, c.approx, c.within) << "level " << c.level;
        // Computed as a float and only then widened.
        EXPECT_EQ(static_cast<double>(static_cast<float>(needed)), needed) << "level " << c.level;
    }
    // The exact single-precision figures (a double computation differs in the last digits).
    EXPECT_EQ(GoldManager::XPNeeded(1), static_cast<double>(std::pow(1.37f, 0.4f) * 30.0f));
    EXPECT_NE(GoldManager::XPNeeded(10), std::pow(1.37, 18.4) * 30.0);
}

TEST_F(Wallet, OneExperienceGrantRaisesTheLevelByOneOnly) {
    NewGame();
    // 1000 XP would pay for several levels, but one grant makes one check: 1000 - 34.03 leaves
    // 965.97 and level 2, and the cost comes off both balances.
    gold.AddCoins(1000.0, CoinType::XP, false);
    EXPECT_EQ(gold.GetLevel(), 2);
    EXPECT_NEAR(gold.coinAmount(CoinType::XP), 965.97, 0.005);
    EXPECT_EQ(gold.realCoinAmount(CoinType::XP), gold.coinAmount(CoinType::XP));
    // The level event comes before the coin events, and addedDif reports the full grant of 1000,
    // not the 965.97 left after the level was paid.
    EXPECT_EQ(trace, (Strings{"level", "added XP", "changed XP", "addedDif 1000 XP"}));
    EXPECT_EQ(scene.Sounds(), Strings{"LvlUp"});
    EXPECT_EQ(gold.GetXPNeeded(), GoldManager::XPNeeded(2));

    // The tiny grants just trigger the check again: 965.98 - 63.86 = 902.12 reaches level 3, then
    // 902.13 - 119.86 = 782.27 reaches level 4.
    gold.AddCoins(0.01, CoinType::XP, false); // the balance still covers level 2
    EXPECT_EQ(gold.GetLevel(), 3);
    gold.AddCoins(0.01, CoinType::XP, false);
    EXPECT_EQ(gold.GetLevel(), 4);
    EXPECT_EQ(gold.GetGoldEarned(), 0.0); // experience is not gold
}

TEST_F(Wallet, GoldGrantedOnTopCannotBeSpentUntilTheCoinsArrive) {
    NewGame();
    ASSERT_TRUE(gold.SpendCoins(19900.0, CoinType::Gold));
    trace.clear();
    gold.AddCoins(500.0, CoinType::Gold, true);
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 100.0);
    EXPECT_EQ(gold.realCoinAmount(CoinType::Gold), 600.0);
    EXPECT_EQ(gold.GetGoldEarned(), 500.0);
    EXPECT_EQ(trace,
              (Strings{"onTop 500 Gold", "added Gold", "changed Gold", "addedDif 500 Gold"}));

    // 300 is covered by the 600 owned but not by the 100 that has arrived, and the payment check
    // uses the arrived balance.
    EXPECT_FALSE(gold.SpendCoins(300.0, CoinType::Gold));
    EXPECT_EQ(gold.realCoinAmount(CoinType::Gold), 600.0);
    trace.clear();
    // AddFakeCoins() raises just the spendable balance, from 100 to 600. The real one and the gold
    // earned already took the 500 at the grant, so adding it there again would count it twice.
    gold.AddFakeCoins(500.0, CoinType::Gold);
    EXPECT_EQ(trace, Strings{"fake Gold"});
    EXPECT_TRUE(gold.SpendCoins(300.0, CoinType::Gold));
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 300.0);
    EXPECT_EQ(gold.realCoinAmount(CoinType::Gold), 300.0);
    EXPECT_EQ(trace, (Strings{"fake Gold", "spent Gold", "changed Gold", "spentDif 300 Gold"}));
    EXPECT_EQ(gold.GetGoldEarned(), 500.0); // payments do not lower the total
}

TEST_F(Wallet, ExperienceOnItsWayToTheCounterBuysNoLevelYet) {
    NewGame();
    gold.AddCoins(100.0, CoinType::XP, true);
    EXPECT_EQ(gold.GetLevel(), 1);
    EXPECT_TRUE(scene.Sounds().empty());
    // The level check looks at arrived experience: 20 is below 34.03 although the real balance is
    // already 100.
    gold.AddFakeCoins(20.0, CoinType::XP); // part of it arrives: still short of the bar
    EXPECT_EQ(gold.GetLevel(), 1);
    trace.clear();
    // 20 + 80 = 100 passes the bar, so the arrival itself makes the level check and takes 34.03
    // from both balances, leaving 65.97.
    gold.AddFakeCoins(80.0, CoinType::XP); // the rest arrives and buys the level at once
    EXPECT_EQ(gold.GetLevel(), 2);
    EXPECT_EQ(trace, (Strings{"level", "fake XP"}));
    EXPECT_EQ(scene.Sounds(), Strings{"LvlUp"});
    EXPECT_EQ(gold.coinAmount(CoinType::XP), gold.realCoinAmount(CoinType::XP));
    EXPECT_EQ(gold.coinAmount(CoinType::XP), 100.0 - GoldManager::XPNeeded(1));
}

TEST_F(Wallet, ARefusedGemPaymentRaisesItsEventThenOpensTheGemShop) {
    NewGame();
    EXPECT_FALSE(gold.SpendCoins(1.0, CoinType::Gems));
    EXPECT_EQ(trace, (Strings{"no gems", "panel Gems"}));
    EXPECT_TRUE(scene.Shown("Gems"));
    EXPECT_EQ(ToastText(), "");
}

TEST_F(Wallet, ARefusedGoldPaymentShowsTheGoldToastThenRaisesItsEvent) {
    NewGame();
    // This listener reads the toast while the event is being raised, so it would record an empty
    // text if the wallet raised the event before showing the toast.
    listening +=
        gold.onGoldInsufficiency.connect([this] { trace.push_back("toast " + ToastText()); });
    EXPECT_FALSE(gold.SpendCoins(20000.5, CoinType::Gold));
    EXPECT_EQ(trace, (Strings{"no gold", "toast Not enough gold!"}));
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 20000.0);
    EXPECT_FALSE(scene.Shown("Gems"));

    trace.clear();
    EXPECT_FALSE(gold.SpendCoins(1.0, CoinType::XP)); // any other currency: the same toast
    EXPECT_EQ(trace, (Strings{"no gold", "toast Not enough gold!"}));
}

TEST_F(Wallet, AmountsThatAreNotPositiveAreIgnoredSilently) {
    NewGame();
    // NaN compares false with every number, so a guard written as amount <= 0 would let it through
    // and spoil the balance; the test has to be for amount > 0. Refusing such a payment is not a
    // shortage, so no toast, panel or event follows.
    for (const double amount : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        gold.AddCoins(amount, CoinType::Gold, false);
        gold.AddCoins(amount, CoinType::Gems, true);
        gold.AddFakeCoins(amount, CoinType::Gold);
        EXPECT_FALSE(gold.SpendCoins(amount, CoinType::Gold)) << amount;
        EXPECT_FALSE(gold.SpendCoins(amount, CoinType::Gems)) << amount;
    }
    EXPECT_EQ(trace, Strings{});
    EXPECT_EQ(ToastText(), "");
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 20000.0);
    EXPECT_EQ(gold.GetGoldEarned(), 0.0);
    EXPECT_TRUE(t.log.texts().empty());
}

TEST_F(Wallet, ACurrencyTheWalletLacksIsLoggedAndChangesNothing) {
    NewGame();
    const auto unknown = static_cast<CoinType>(7);
    gold.AddCoins(5.0, unknown, false);
    gold.AddFakeCoins(5.0, unknown);
    EXPECT_FALSE(gold.SpendCoins(5.0, unknown));
    EXPECT_EQ(gold.coinAmount(unknown), 0.0);
    EXPECT_EQ(trace, Strings{});
    EXPECT_EQ(t.log.texts(), Strings(3, "Tipo de Moneda no encontrado: 7"));
}

TEST_F(Wallet, ASavedWalletLoadsOntoBothBalancesAndSavesBackTheRealOnes) {
    const std::string json =
        R"({"earned":1.5e9,"level":12,"coins":[{"amount":750.25,"type":0},{"amount":40,"type":1},)"
        R"({"amount":-3,"type":2}]})";
    Load(&json);
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 750.25);
    EXPECT_EQ(gold.coinAmount(CoinType::Gems), 40.0);
    EXPECT_EQ(gold.coinAmount(CoinType::XP), 0.0);
    EXPECT_EQ(gold.GetLevel(), 12);
    EXPECT_EQ(gold.GetGoldEarned(), 1.5e9);

    gold.AddCoins(100.0, CoinType::Gems, true); // saved as the real balance, 140
    // Saving the real balance keeps 40 + 100 = 140: coins still on their way would be lost if the
    // game ended now and the record held the arrived 40.
    EXPECT_EQ(Saved(), R"({"earned":1500000000.0,"level":12,"coins":[{"amount":750.25,"type":0},)"
                       R"({"amount":140.0,"type":1},{"amount":0.0,"type":2}]})");
}

TEST_F(Wallet, AnUnknownCurrencyInASaveStopsApplyingTheRecord) {
    const std::string json = R"({"earned":900,"level":6,"coins":[{"amount":5,"type":1},)"
                             R"({"amount":3,"type":7},{"amount":9,"type":0}]})";
    Load(&json);
    EXPECT_EQ(gold.coinAmount(CoinType::Gems), 5.0); // taken before the unknown entry
    // Entries apply in their written order: Gems takes its 5, type 7 stops the rest, and Gold does
    // not get its 9. It stays at 0, not 20000, because a record was found. Level and earned keep
    // their starting values, so they are not applied once a coin entry has stopped the load.
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 0.0);
    EXPECT_EQ(gold.GetLevel(), 1);
    EXPECT_EQ(gold.GetGoldEarned(), 0.0);
    EXPECT_TRUE(t.log.contains("Tipo de Moneda no encontrado: 7"));
}

TEST_F(Wallet, ARecordThatStoppedLoadingIsSavedBackWithWhatItSkipped) {
    const std::string json = R"({"earned":900,"level":6,"coins":[{"amount":5,"type":1},)"
                             R"({"amount":3,"type":7},{"amount":9,"type":0}]})";
    Load(&json);
    gold.AddCoins(10.0, CoinType::Gold, false); // this run's gold, on top of the skipped 9
    const std::string saved = Saved();
    // What loading skipped is merged at save time: earned is 900 + 10 = 910, gold is 9 + 10 = 19,
    // level 6 comes from the record although this run did not load it, and the unknown entry of 3
    // follows the known ones.
    EXPECT_EQ(saved,
              R"({"earned":910.0,"level":6,"coins":[{"amount":19.0,"type":0},)"
              R"({"amount":5.0,"type":1},{"amount":0.0,"type":2},{"amount":3.0,"type":7}]})");

    gold.onAwake(); // the next start: the known balances load, the unknown one is kept again
    Load(&saved);
    EXPECT_EQ(gold.coinAmount(CoinType::Gold), 19.0);
    // The 19 gold was applied this time, so it must no longer count as skipped; adding it again
    // would save 38, and the sum would grow with each start.
    EXPECT_EQ(Saved(), saved) << "nothing counted twice";
}

TEST_F(Wallet, NothingIsSavedBeforeTheRecordWasApplied) {
    // Setup loads no record, so this save comes too early; handing over the untouched wallet here
    // could overwrite the player's stored balances.
    EXPECT_EQ(Saved(), "");
    NewGame();
    EXPECT_NE(Saved(), "");
}

TEST_F(Wallet, ThePurchaseMultipleIsStoredAndAnnounced) {
    std::vector<LevelAmount> announced;
    listening +=
        gold.onLevelAmountChanged.connect([&](LevelAmount amount) { announced.push_back(amount); });
    EXPECT_EQ(gold.levelAmount(), LevelAmount::x1);
    gold.ChangeLevelAmount(LevelAmount::x50);
    // The int overload turns a number into the enum: 3 gives Max, which is stored and announced
    // like the typed call.
    gold.ChangeLevelAmount(3);
    EXPECT_EQ(gold.levelAmount(), LevelAmount::Max);
    EXPECT_EQ(announced, (std::vector<LevelAmount>{LevelAmount::x50, LevelAmount::Max}));
}

} // namespace
