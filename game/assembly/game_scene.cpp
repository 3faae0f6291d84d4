// Building the scene "Game".
// The panel name "Roullete" is kept on purpose: panels.json and the scripts use it.
#include "game/assembly/game_scene.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/text.h"
#include "game/assembly/achievements_screen.h"
#include "game/assembly/boost_screens.h"
#include "game/assembly/flying_coins.h"
#include "game/assembly/gems_screen.h"
#include "game/assembly/item_screens.h"
#include "game/assembly/main_screen.h"
#include "game/assembly/options_screens.h"
#include "game/assembly/panel_look.h"
#include "game/assembly/reward_screens.h"
#include "game/assembly/save_notice_toasts.h"
#include "game/assembly/tutorial_overlay.h"
#include "game/board/board_scene.h"
#include "game/board/coins_ui.h"
#include "game/board/game_manager.h"
#include "game/board/level_menu_ui.h"
#include "game/board/shop_items_panel_ui.h"
#include "game/board/upgrade_ui.h"
#include "game/economy/offline_panel_ui.h"
#include "game/goals/achievements_menu_ui.h"
#include "game/options/options_menu_ui.h"
#include "game/options/rate_menu_ui.h"
#include "game/ranking/rank_menu_ui.h"
#include "game/ranking/rank_updater.h"
#include "game/rewards/bonus_controller.h"
#include "game/rewards/roullete_menu_ui.h"
#include "game/rewards/speed_menu_ui.h"
#include "game/rewards/time_travel_ui.h"
#include "game/shop/gems_menu_ui.h"
#include "game/store/loading_panel_ui.h"
#include "game/ui/alerter.h"
#include "game/ui/black_band_setter.h"
#include "game/ui/camera_adjustement.h"
#include "game/ui/click_action.h"
#include "game/ui/cycling_dots.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/safe_area.h"
#include "game/ui/share_native.h"
#include "game/ui/update_text_language.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using panel_look::Anchored;
using panel_look::Controller;
using panel_look::Stretched;

// The panels the game's code shows or hides by name: the registry must hold each of them.
constexpr std::array kPanelsTheCodeNames{MenuButtonsController::kExitPanel,
                                         MenuButtonsController::kGemsPanel,
                                         GameManager::kUnlockPanel,
                                         LevelMenuUI::kPanel,
                                         GameManager::kRatePanel,
                                         RewardMenuUI::kPanel,
                                         AchievementsMenuUI::kPanel,
                                         BonusController::kPanel,
                                         SpeedMenuUI::kPanel,
                                         TimeTravelMenuUI::kPanel,
                                         RoulleteMenuUI::kPanel};

// The board's view on a 9:16 screen, half its height in world units.
constexpr float kBoardOrthographicSize = 9.6f;

// A screen's own answer to the back key: in the late step of a frame in which the key went
// down, its panel hides itself while it is shown. The controller has by then had its own look
// at the key in the frame step, so one press closes the screen and opens nothing else.
class BackKeyCloser : public engine::Component {
public:
    BackKeyCloser(std::string panel, std::function<bool()> pressed)
        : panel_(std::move(panel)), pressed_(std::move(pressed)) {}

protected:
    void on_late_step(double /*dt*/) override {
        // The offline panel lies over every screen and takes the key itself (its late step comes
        // after the screens', which are built before it).
        if (OfflinePanelUI::opened) {
            return;
        }
        MenuButtonsController* controller = MenuButtonsController::Required(engine());
        if (controller != nullptr && pressed_ && pressed_() && controller->isPanelOpened(panel_)) {
            controller->HidePanel(panel_);
        }
    }

private:
    std::string panel_;
    std::function<bool()> pressed_;
};

void HidePanel(engine::Engine& engine, const std::string& panel) {
    if (MenuButtonsController* controller = MenuButtonsController::Required(engine)) {
        controller->HidePanel(panel);
    }
}

} // namespace

GameScene::GameScene(std::function<bool()> backKeyPressed)
    : backKeyPressed_(std::move(backKeyPressed)),
      toast_{"Toast",
             [](engine::Node& toast) {
                 Anchored(toast, {0.5f, 0.5f}, {800.0f, 140.0f});
                 toast.add_component<engine::ui::Image>("toast_background");
                 toast.add_component<engine::ui::Text>();
                 toast.add_component<engine::Animator>(Controller("Toast"));
             }},
      gemsCard_(gems_screen::CardTemplate()) {}

std::string GameScene::CloseButtonName(std::string_view object) {
    return std::string(object) + "Close";
}

std::span<const std::string_view> GameScene::PanelsTheCodeNames() {
    return kPanelsTheCodeNames;
}

void GameScene::Build(engine::Scene& scene) const {
    // The audio players and every camera-mode canvas attach to it; CameraAdjustement fits its
    // view to screens other than 9:16.
    scene.create_node(std::string(engine::Camera::kMainCameraName))
        .add_component<engine::Camera>(kBoardOrthographicSize);

    // The board: its controller, cells, bin, and the parents and templates of what it creates.
    engine::Node& board = board_scene::Build(scene);

    engine::Node& bands = scene.create_node("BlackBands");
    bands.add_component<BlackBandSetter>();

    engine::Node& canvas = scene.create_node(std::string(kCanvas));
    canvas.add_component<engine::ui::Canvas>();
    auto& scaler =
        canvas.add_component<engine::ui::ScreenScaler>(engine::ui::Vec2{1080.0f, 1920.0f});
    auto& adjust = canvas.add_component<CameraAdjustement>();
    adjust.mainScaler = &scaler;

    // The heads-up bar: the share button at the top, kept clear of the notch.
    engine::Node& hud = canvas.create_child("Hud");
    Stretched(hud);
    engine::Node& share = hud.create_child(std::string(kShareButton));
    auto& shareRect = Anchored(share, {1.0f, 1.0f}, {160.0f, 160.0f}, {-40.0f, -40.0f});
    share.add_component<engine::ui::Image>("button_share");
    share.add_component<engine::ui::Button>();
    auto& sharer = share.add_component<ShareNative>();
    share.add_component<ClickAction>([&sharer] { sharer.ClickShare(); });
    adjust.notchedObjects.push_back(&shareRect);

    engine::Node& safe = canvas.create_child("SafeArea");
    Stretched(safe);
    safe.add_component<SafeArea>();
    const CoinsUI& bar = CoinsUI::Build(safe); // the counters, under every panel
    flying_coins::Build(scene, bar);           // what is granted on top flies to them
    main_screen::Build(scene, safe);           // the buttons, badges and countdowns
    boost_screens::BuildBonusPickup(safe, bonusDelays_);
    engine::Node& panels = safe.create_child(std::string(kPanels));
    Stretched(panels);
    std::vector<std::string> built;
    // The reward pop-up is built last, so that it is drawn over the screen that opened it.
    const PanelEntry* reward = nullptr;
    for (const PanelEntry& entry : panels_.panels) {
        if (std::find(built.begin(), built.end(), entry.object) != built.end()) {
            continue; // a second name of a panel already built
        }
        built.push_back(entry.object);
        if (entry.name == RewardMenuUI::kPanel) {
            reward = &entry;
            continue;
        }
        engine::Node& screen = engine::instantiate(PanelFrame(entry), panels);
        screen.set_name(entry.object);
        if (entry.name == AchievementsMenuUI::kPanel) {
            achievements_screen::Build(screen);
        } else if (entry.name == SpeedMenuUI::kPanel) {
            boost_screens::BuildSpeedScreen(screen);
            if (engine::Node* close = screen.find_child(CloseButtonName(entry.object))) {
                close->set_name(std::string(boost_screens::kCloseSpeed)); // the tutorial's target
            }
        } else if (entry.name == TimeTravelMenuUI::kOpenName ||
                   entry.name == TimeTravelMenuUI::kPanel) {
            reward_screens::BuildTimeTravelScreen(screen, timeTravelCards_);
        } else if (entry.name == RoulleteMenuUI::kPanel) {
            reward_screens::BuildRoulleteScreen(
                screen, screen.find_child(CloseButtonName(entry.object)), backKeyPressed_);
        } else if (entry.name == BonusController::kPanel) {
            boost_screens::BuildBonusScreen(screen,
                                            screen.find_child(CloseButtonName(entry.object)));
        } else if (entry.name == RankMenuUI::kPanel) {
            ranking_panel::Build(screen, rankingTemplates_);
        } else if (entry.name == GemsMenuUI::kPanel) {
            gems_screen::Build(screen, gemsCard_);
        } else if (entry.name == OptionsMenuUI::kPanel) {
            options_screens::BuildOptionsScreen(screen);
        } else if (entry.name == RateMenuUI::kPanel || entry.name == RateMenuUI::kTutorialPanel) {
            options_screens::BuildRateScreen(screen);
        } else if (entry.name == MenuButtonsController::kExitPanel) {
            options_screens::BuildExitScreen(screen);
        } else if (entry.name == ShopItemsPanelUI::kPanel) {
            item_screens::BuildShopScreen(screen);
        } else if (entry.name == UpgradesMenuUI::kPanel) {
            item_screens::BuildUpgradesScreen(screen);
        } else if (entry.name == LevelMenuUI::kPanel) {
            item_screens::BuildLevelScreen(screen, screen.find_child(CloseButtonName(entry.object)),
                                           backKeyPressed_);
        } else if (entry.name == GameManager::kUnlockPanel) {
            item_screens::BuildUnlockScreen(screen);
        }
    }
    if (reward != nullptr) {
        engine::Node& screen = engine::instantiate(PanelFrame(*reward), panels);
        screen.set_name(reward->object);
        BuildRewardScreen(screen);
    }

    // Above the registered panels: it opens by itself on a return, before any of them.
    reward_screens::BuildOfflineScreen(safe, backKeyPressed_);

    BuildLoadingCover(canvas);

    tutorial_overlay::Build(scene, board, canvas); // its text over every screen, under the toasts

    engine::Node& alerts = canvas.create_child(std::string(kAlerts));
    Stretched(alerts);
    alerts.add_component<Alerter>().alertTemplate = &toast_;
    alerts.add_component<SaveNoticeToasts>();

    // Shown only in a shared screenshot, in place of the panels.
    engine::Node& logo = canvas.create_child("ShareLogo");
    Anchored(logo, {0.5f, 1.0f}, {700.0f, 300.0f}, {0.0f, -200.0f});
    logo.add_component<engine::ui::Image>("logo");
    logo.set_active(false);
    sharer.objectsHide = {&panels};
    sharer.gameLogo = &logo;

    // Posts the gold total to the ranking while the board plays.
    scene.create_node(std::string(kRankUpdater)).add_component<RankUpdater>();

    auto& controller =
        scene.create_node(std::string(kController)).add_component<MenuButtonsController>();
    controller.panels = panels_.Resolve(panels, scene.tree().engine().log());
    controller.backKeyPressed = backKeyPressed_;
    controller.unlistedScreenShown = [] { return static_cast<bool>(OfflinePanelUI::opened); };
}

engine::Template GameScene::PanelFrame(const PanelEntry& entry) const {
    std::string closeName = CloseButtonName(entry.object);
    // A screen with two names closes on the key under whichever of them the key closes.
    std::string backName;
    for (const PanelEntry& other : panels_.panels) {
        if (other.object == entry.object && other.closesOnBackKey) {
            backName = other.name;
            break;
        }
    }
    std::function<bool()> pressed = backName.empty() ? nullptr : backKeyPressed_;
    const bool isReward = entry.name == RewardMenuUI::kPanel;
    return {entry.object, [name = entry.name, titleId = entry.titleId, backName, closeName, pressed,
                           isReward](engine::Node& screen) {
                Stretched(screen);
                screen.add_component<engine::ui::Panel>();
                screen.add_component<engine::ui::Image>("panel_background");
                if (!isReward) {
                    // Pops open each time it is shown; the reward pop-up has a clip of its own.
                    screen.add_component<engine::Animator>(Controller("Panel"));
                }
                if (pressed) {
                    screen.add_component<BackKeyCloser>(backName, pressed);
                }
                panel_look::AddPattern(screen);
                panel_look::AddTitle(screen, name, titleId);
                engine::Node& close = screen.create_child(closeName);
                Anchored(close, {1.0f, 1.0f}, {140.0f, 140.0f}, {-60.0f, -60.0f});
                close.add_component<engine::ui::Image>("button_close");
                close.add_component<engine::ui::Button>();
                if (isReward) {
                    // The pop-up closes itself, as every caller of OpenReward expects.
                    close.add_component<ClickAction>([&engine = close.engine()] {
                        if (RewardMenuUI* popup = RewardMenuUI::Required(engine)) {
                            popup->Close();
                        }
                    });
                } else {
                    close.add_component<ClickAction>(
                        [&engine = close.engine(), name] { HidePanel(engine, name); });
                }
            }};
}

void GameScene::BuildRewardScreen(engine::Node& screen) const {
    screen.add_component<engine::Animator>(Controller("RewardPopup"));
    auto& popup = screen.add_component<RewardMenuUI>();
    popup.rewards = rewards_;
    engine::Node& icon = screen.create_child("RewardIcon");
    Anchored(icon, {0.5f, 0.5f}, {400.0f, 400.0f}, {0.0f, 150.0f});
    popup.icon = &icon.add_component<engine::ui::Image>();
    engine::Node& caption = screen.create_child("RewardText");
    Anchored(caption, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, -150.0f});
    popup.rewardText = &caption.add_component<engine::ui::Text>();
    engine::Node& amount = screen.create_child("RewardInfo");
    Anchored(amount, {0.5f, 0.5f}, {600.0f, 120.0f}, {0.0f, -280.0f});
    popup.infoText = &amount.add_component<engine::ui::Text>();
    // Two bursts, either side of the icon; each waits hidden until the opening clip starts it.
    for (const float side : {-1.0f, 1.0f}) {
        engine::Node& burst = screen.create_child("RewardParticles");
        Anchored(burst, {0.5f, 0.5f}, {300.0f, 300.0f}, {side * 250.0f, 150.0f});
        burst.add_component<engine::ui::Image>("reward_particles");
        burst.add_component<engine::Animator>(Controller("RewardParticles"));
        burst.set_active(false);
        popup.particles.push_back(&burst);
    }
}

void GameScene::BuildLoadingCover(engine::Node& canvas) {
    // Above the board and every panel, so that nothing is played while the video is fetched; the
    // toasts stay above it, to say when no video came.
    engine::Node& cover = canvas.create_child(std::string(kLoadingCover));
    Stretched(cover);
    auto& ui = cover.add_component<LoadingPanelUI>();
    engine::Node& panel = cover.create_child("LoadPanel");
    Stretched(panel);
    panel.add_component<engine::ui::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
    engine::Node& loading = panel.create_child("Loading");
    Anchored(loading, {0.5f, 0.5f}, {900.0f, 140.0f});
    loading.add_component<engine::ui::Text>();
    loading.add_component<UpdateTextLanguage>().textId = "Loading_Video";
    loading.add_component<CyclingDots>();
    ui.loadPanel = &panel;
    ui.loading = &loading;
}
