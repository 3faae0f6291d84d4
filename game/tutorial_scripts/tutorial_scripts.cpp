// The nine tutorials: their start triggers, conditions and phases.
#include "game/board/arrow_controller.h"
#include "game/board/box.h"
#include "game/board/game_manager.h"
#include "game/board/items_manager.h"
#include "game/core/routine_host.h"
#include "game/economy/bono_manager.h"
#include "game/economy/coin_type.h"
#include "game/economy/gold_manager.h"
#include "game/rewards/bonus_controller.h"
#include "game/rewards/bonus_menu_ui.h"
#include "game/social/server_manager.h"
#include "game/tutorial_scripts/scripted_tutorial.h"
#include "game/ui/menu_buttons_controller.h"

namespace {

constexpr std::string_view kBuyTarget = "ItemGeneratorButton";
// PanelPhase compares such a name as a whole string with the one the opening event carries, so a
// different spelling would leave the phase waiting.
constexpr std::string_view kShopPanel = "Shop";
constexpr std::string_view kBonusPanel = "Bonus";
constexpr std::string_view kSpeedPanel = "Speed";
// How long after a new plant level the beginning tutorial looks whether its screen came up.
constexpr float kNoScreenWait = 0.5f;

void OpenPanelIfShut(std::string_view panel) {
    MenuButtonsController* panels = MenuButtonsController::Instance();
    // Needed when a saved game resumes at a phase that points inside a panel: the panel is then
    // shut. One already open is left alone.
    if (panels != nullptr && !panels->isPanelOpened(panel)) {
        panels->ShowPanel(panel);
    }
}

void GiveOnTop(double amount, CoinType type) {
    if (GoldManager* wallet = GoldManager::Instance()) {
        wallet->AddCoins(Coin(amount), type, true);
    }
}

void SetBonusFree(bool free) {
    if (BonusMenuUI* bonus = BonusMenuUI::Instance()) {
        bonus->SetFree(free);
    }
}

} // namespace

// Builds phases 0 to 12 in the order they are played. A saved game stores the phase's index, so
// inserting or removing a phase changes where older saves resume. Trigger and phases are cleared
// first, so that activating again does not double them.
void BeginTutorial::Activate() {
    if (isDone) {
        return;
    }
    trigger.clear();
    if (GameManager* board = GameManager::Instance()) {
        trigger += board->onGameStarted.connect([this] { TryStart(); });
    }
    phases.clear();
    phases.push_back(TextPhase("BeginTutorial_1"));
    phases.push_back(TextPhase("BeginTutorial_2"));
    // Two plants bought, one at a time.
    for (const float delay : {0.0f, 0.1f}) {
        Phase buy;
        buy.target = std::string(kBuyTarget);
        buy.delay = delay;
        buy.activeAction = [this] {
            if (ItemsManager* items = ItemsManager::Instance()) {
                waiting += items->onItemBoughtInfo.connect(
                    [this](ItemsManager::Item& /*bought*/) { Advance(); });
            }
        };
        buy.deactiveAction = StopWaiting();
        phases.push_back(std::move(buy));
    }
    phases.push_back(TextPhase("BeginTutorial_3"));
    Phase merge;
    merge.target = std::string(kCenterTarget);
    merge.circleScale = 1.5f;
    merge.merge = true;
    merge.itemsCanBeDragged = true;
    merge.activeAction = [this] {
        waiting += GameManager::onItemUnlocked.connect(
            [this](ItemsManager::Item& /*unlocked*/) { Advance(); });
    };
    merge.deactiveAction = StopWaiting();
    // Copied, not moved, because the same phase is pushed again after the box.
    phases.push_back(merge);
    // The new plant's screen closes; when no screen came up at all, nothing is waited for.
    Phase closed;
    closed.activeAction = [this] {
        waiting += MenuButtonsController::onMenusClosed.connect([this] { Advance(); });
        if (RoutineHost* host = RoutineHost::Instance()) {
            // The delayed check must act only on this same visit. If the player closes the screen
            // early and the tutorial is already at index 7, the remembered 6 no longer matches and
            // nothing is skipped. If a screen is still open, BoardClear is false and the
            // subscription above goes on waiting.
            const int waitingPhase = Manager()->phase();
            host->InvokeMethod(
                [this, waitingPhase] {
                    const TutorialManager* manager = Manager();
                    if (manager != nullptr && manager->currentTutorial() == this &&
                        manager->phase() == waitingPhase && BoardClear()) {
                        Advance();
                    }
                },
                kNoScreenWait);
        }
    };
    closed.deactiveAction = StopWaiting();
    phases.push_back(std::move(closed));
    phases.push_back(TextPhase("BeginTutorial_4"));
    phases.push_back(TextPhase("BeginTutorial_5"));
    Phase box;
    box.target = std::string(kBoxTarget);
    box.itemsCanBeDragged = true;
    box.activeAction = [this] {
        if (GameManager* board = GameManager::Instance()) {
            // Subscribed before the box is generated, so an opening cannot be missed.
            waiting += board->onBoxOpened.connect([this] { Advance(); });
            board->GenerateBox(2, Box::BoxType::Normal);
        }
    };
    box.deactiveAction = StopWaiting();
    phases.push_back(std::move(box));
    Phase opened = TextPhase("BeginTutorial_6");
    opened.activeAction = [] {
        if (ArrowController* hint = ArrowController::Instance()) {
            hint->RemoveArrow();
        }
    };
    phases.push_back(std::move(opened));
    phases.push_back(std::move(merge));
    // The action is empty, as the phase is there for its buttons. UpdatePhase first merges 1 | 2 =
    // 3, then the begin action advances past the last phase, which ends the tutorial.
    Phase unlock = ActionPhase({});
    unlock.activeButtons = MainButtons::Shop | MainButtons::Speed;
    phases.push_back(std::move(unlock));
}

void GoldTutorial::Activate() {
    if (isDone) {
        return;
    }
    trigger.clear();
    if (GoldManager* wallet = GoldManager::Instance()) {
        trigger += wallet->onGoldInsufficiency.connect([this] {
            const int level = MergeLevel();
            // Running short of gold at merge level 5 or 9 does not start it; at 6, 7 or 8 it does,
            // provided no panel is in the way. A failed test keeps the trigger for the next
            // shortage.
            if (level >= 6 && level <= 8 && BoardClear()) {
                TryStart();
            }
        });
    }
    phases.clear();
    Phase shop = PanelPhase("ShopItemButton", kShopPanel);
    shop.delay = 0.25f;
    phases.push_back(std::move(shop));
    phases.push_back(TextPhase("GoldTutorial_1"));
    phases.push_back(TextPhase("GoldTutorial_2"));
    // The gift is a phase of its own at the end, so a game resumed at either text before it still
    // reaches the gift, and paying it finishes the tutorial.
    phases.push_back(ActionPhase([] { GiveOnTop(kGoldGift, CoinType::Gold); }));
}

void BonusTutorial::Activate() {
    if (isDone) {
        return;
    }
    trigger.clear();
    trigger += MenuButtonsController::onMenusClosedInfo.connect([this](const std::string&) {
        // Either level is enough: player level 4 with few merges, or merge level 5 at player level
        // 1. Other scripts listen to the same event; when several qualify at one closing, the
        // manager accepts the first and the rest keep their triggers for a later one.
        if ((PlayerLevel() > 3 || MergeLevel() >= 5) && BoardClear()) {
            TryStart();
        }
    });
    phases.clear();
    Phase pickup = PanelPhase("BonusButton", kBonusPanel);
    pickup.activeButtons = MainButtons::Bonus;
    pickup.delay = 0.5f;
    // Wraps the begin action PanelPhase made: the capture copies it before the assignment replaces
    // it. Without the call to wait() at the end nothing would listen for the panel, and the phase
    // would not advance.
    pickup.activeAction = [wait = pickup.activeAction] {
        if (BonusController* bonus = BonusController::Instance()) {
            bonus->ShowTutorial();
        }
        SetBonusFree(true);
        wait();
    };
    phases.push_back(std::move(pickup));
    phases.push_back(TextPhase("BonusTutorial_1"));
    Phase take;
    take.target = "BonusFreeButton";
    take.delay = 0.25f;
    take.activeAction = [this] {
        // Repeated from the first phase, because a resumed game can begin here without having
        // passed through it.
        SetBonusFree(true);
        waiting += BonusMenuUI::onBonusWithVideo.connect([this] { Advance(); });
        OpenPanelIfShut(kBonusPanel);
    };
    // Takes the place of StopWaiting, so it must drop the wait itself. It also takes back the free
    // state that the begin actions set.
    take.deactiveAction = [this] {
        waiting.clear();
        if (BonusMenuUI* bonus = BonusMenuUI::Instance()) {
            bonus->SetFree(false);
            bonus->InteractButtons();
        }
    };
    phases.push_back(std::move(take));
}

void SpeedTutorial::Activate() {
    if (isDone) {
        return;
    }
    trigger.clear();
    trigger += MenuButtonsController::onMenusClosedInfo.connect([this](const std::string&) {
        if (PlayerLevel() >= 3 && BoardClear()) {
            TryStart();
        }
    });
    phases.clear();
    phases.push_back(TextPhase("SpeedTutorial_1"));
    phases.push_back(PanelPhase("SpeedButton", kSpeedPanel));
    Phase buy;
    buy.target = "BuySpeedGemsButton";
    buy.delay = 0.5f;
    buy.activeAction = [this] {
        if (BonoManager* boosts = BonoManager::Instance()) {
            const auto onSpeed = [this](BonoManager::UpgradeType type) {
                if (type == BonoManager::UpgradeType::Speed) {
                    Advance();
                }
            };
            // Both events are watched, so the purchase counts whichever of them reports it. Other
            // boost types are ignored, and leaving the phase drops both subscriptions.
            waiting += boosts->onBoostStarted.connect(onSpeed);
            waiting += boosts->onBoostUpdated.connect(onSpeed);
        }
        OpenPanelIfShut(kSpeedPanel);
    };
    buy.deactiveAction = StopWaiting();
    phases.push_back(std::move(buy));
    Phase close;
    close.target = "CloseSpeedButton";
    close.delay = 0.25f;
    close.activeAction = [this] {
        // Opened before the wait is made, so events published during the opening do not count as
        // the close. On a resume it also gives the player a panel to shut.
        OpenPanelIfShut(kSpeedPanel);
        waiting += MenuButtonsController::onMenusClosed.connect([this] { Advance(); });
    };
    close.deactiveAction = [this] {
        waiting.clear();
        // Paid on leaving the last phase, thus after the panels have closed. FinishAll ends the
        // tutorial without running end actions and so does not pay.
        GiveOnTop(kGemsBack, CoinType::Gems);
    };
    phases.push_back(std::move(close));
}

// Shape holds string views, so the names and texts given here must outlive the tutorial; literals
// do.
ButtonTutorial::Shape ButtonTutorial::Ranking() {
    return {"RankingTutorial",    MainButtons::Ranking, "RankingButton", "Ranking", 7,
            {"RankingTutorial_1"}};
}
ButtonTutorial::Shape ButtonTutorial::Roullete() {
    return {"RoulleteTutorial",    MainButtons::Roullete, "RoulleteButton", "Roullete", 9,
            {"RoulleteTutorial_1"}};
}
ButtonTutorial::Shape ButtonTutorial::Warp() {
    // "above 10"
    return {"WarpTutorial",
            MainButtons::TimeWarp,
            "TimeWarpButton",
            "TimeTravel",
            11,
            {"WarpTutorial_1", "WarpTutorial_2"}};
}

void ButtonTutorial::Activate() {
    if (isDone) {
        return;
    }
    trigger.clear();
    trigger += MenuButtonsController::onMenusClosedInfo.connect([this](const std::string&) {
        // For the ranking shape, level 6 is refused and level 7 passes; a level already past the
        // minimum passes too, so a start missed earlier is made up at a later closing.
        if (MergeLevel() >= shape_.minMergeLevel && BoardClear()) {
            TryStart();
        }
    });
    phases.clear();
    Phase open = PanelPhase(shape_.target, shape_.panel);
    // The manager merges this flag before it announces the phase, so the button is already shown
    // when the overlay is told to point at it.
    open.activeButtons = shape_.button;
    phases.push_back(std::move(open));
    // One phase per text follows the panel phase: two phases in all for ranking and roulette,
    // three for the time warp.
    for (const std::string_view text : shape_.texts) {
        phases.push_back(TextPhase(text));
    }
}

void AchievementsTutorial::Activate() {
    if (isDone) {
        // A loaded record can count this tutorial done while its button set lacks Gems. A done
        // script begins no phase, so the flag is added here; the record must therefore be applied
        // before activation.
        if (TutorialManager* manager = Manager();
            manager != nullptr && !SharesButton(manager->activeButtons(), MainButtons::Gems)) {
            manager->AddActiveButton(MainButtons::Gems);
        }
        return;
    }
    trigger.clear();
    trigger += MenuButtonsController::onMenusClosedInfo.connect([this](const std::string&) {
        if (MergeLevel() >= 8 && BoardClear()) {
            TryStart();
        }
    });
    phases.clear();
    Phase open = PanelPhase("AchievementsButton", "Achievements");
    // Both flags, 32 | 64 = 96, are merged in one step when the phase begins.
    open.activeButtons = MainButtons::Achievements | MainButtons::Gems;
    phases.push_back(std::move(open));
    phases.push_back(TextPhase("AchievementsTutorial_1"));
    phases.push_back(ActionPhase([] {
        MenuButtonsController* panels = MenuButtonsController::Instance();
        // Read when the phase runs, not when it is built, so a rating given in between counts.
        // ActionPhase then advances past the end, and the tutorial is over while the panel is
        // still up.
        if (!ServerManager::isRated && panels != nullptr) {
            panels->ShowPanel(kRatePanel);
        }
    }));
}

std::vector<std::unique_ptr<Tutorial>> MakeTutorialScripts(engine::Engine& engine) {
    std::vector<std::unique_ptr<Tutorial>> scripts;
    // The order fixes the ids in save records: BeginTutorial is 0, the ranking tutorial 4,
    // UpgradesTutorial 8. A new script belongs at the end; inserted earlier, it would shift the
    // later ids and make old saves mark the wrong tutorials done.
    scripts.push_back(std::make_unique<BeginTutorial>(engine));
    scripts.push_back(std::make_unique<GoldTutorial>(engine));
    scripts.push_back(std::make_unique<BonusTutorial>(engine));
    scripts.push_back(std::make_unique<SpeedTutorial>(engine));
    scripts.push_back(std::make_unique<ButtonTutorial>(engine, ButtonTutorial::Ranking()));
    scripts.push_back(std::make_unique<AchievementsTutorial>(engine));
    scripts.push_back(std::make_unique<ButtonTutorial>(engine, ButtonTutorial::Roullete()));
    scripts.push_back(std::make_unique<ButtonTutorial>(engine, ButtonTutorial::Warp()));
    scripts.push_back(std::make_unique<UpgradesTutorial>(engine));
    return scripts;
}
