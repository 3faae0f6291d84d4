// Building the scene "Game".
#include "game/assembly/game_scene.h"

#include "engine/animation/animation_library.h"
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
#include "game/assembly/flying_coins.h"
#include "game/board/board_scene.h"
#include "game/board/texture_offset_controller.h"
#include "game/board/top_bar.h"
#include "game/ui/alerter.h"
#include "game/ui/black_band_setter.h"
#include "game/ui/camera_adjustement.h"
#include "game/ui/click_action.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/safe_area.h"
#include "game/ui/share_native.h"
#include "game/ui/update_text_language.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct PanelTitle {
    std::string_view panel;
    std::string_view textId;
};

constexpr std::array kPanelTitles{
    PanelTitle{"Exit", "Exit_Title"},
    PanelTitle{"Gems", "Gems_Title"},
    PanelTitle{"Bonus", "Bonus_Title"},
    PanelTitle{"Level", "Level_Title"},
    PanelTitle{"Unlock", "Unlock_Title"},
    PanelTitle{"Reward", "RewardPanel_Title"},
    PanelTitle{"Rate", "Rate_Title"},
    PanelTitle{"RatePanel", "Rate_Title"},
    PanelTitle{"Speed", "Speed_Title"},
    PanelTitle{"Shop", "Shop_Title"},
    PanelTitle{"Achievements", "Achievements_Title"},
    PanelTitle{"Options", "Options_Title"},
    PanelTitle{"Ranking", "Ranking_Title"},
    PanelTitle{"Roullete", "Roulette_Title"},
    PanelTitle{"TimeTravel", "TimeTravel_Title"},
    PanelTitle{"TimeTravelMenu", "TimeTravel_Title"},
};

// The width of the panels' wooden rim, in reference units.
constexpr float kPanelRim = 72.0f;

// The board's view on a 9:16 screen, half its height in world units.
constexpr float kBoardOrthographicSize = 9.6f;

// The screens that answer the back key by closing themselves. "Exit" is not among them: the
// controller itself opens and closes it.
constexpr std::array<std::string_view, 11> kClosedByBackKey{
    "Gems",         "Bonus",   "Unlock",  "Rate",     "Speed",          "Shop",
    "Achievements", "Options", "Ranking", "Roullete", "TimeTravelMenu",
};

// A screen's own answer to the back key: in the late step of a frame in which the key went
// down, its panel hides itself while it is shown. The controller has by then had its own look
// at the key in the frame step, so one press closes the screen and opens nothing else.
class BackKeyCloser : public engine::Component {
public:
    BackKeyCloser(std::string panel, std::function<bool()> pressed)
        : panel_(std::move(panel)), pressed_(std::move(pressed)) {}

protected:
    void on_late_step(double /*dt*/) override {
        MenuButtonsController* controller = MenuButtonsController::Instance();
        if (controller != nullptr && pressed_ && pressed_() && controller->isPanelOpened(panel_)) {
            controller->HidePanel(panel_);
        }
    }

private:
    std::string panel_;
    std::function<bool()> pressed_;
};

void HidePanel(const std::string& panel) {
    if (MenuButtonsController* controller = MenuButtonsController::Instance()) {
        controller->HidePanel(panel);
    }
}

engine::ui::RectTransform& Stretched(engine::Node& node) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.stretch();
    return rect;
}

// A rectangle of `size` canvas units anchored at `anchor` of its parent.
engine::ui::RectTransform& Anchored(engine::Node& node, engine::ui::Vec2 anchor,
                                    engine::ui::Vec2 size, engine::ui::Vec2 position = {}) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = anchor;
    rect.anchor_max = anchor;
    rect.pivot = anchor;
    rect.size_delta = size;
    rect.anchored_position = position;
    return rect;
}

std::shared_ptr<const engine::AnimatorController> Controller(std::string_view name) {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::current();
    return library != nullptr ? library->controller(name) : nullptr;
}

} // namespace

GameScene::GameScene(PanelRegistry panels, std::vector<RewardMenuUI::Reward> rewards,
                     std::function<bool()> backKeyPressed)
    : panels_(std::move(panels)), rewards_(std::move(rewards)),
      backKeyPressed_(std::move(backKeyPressed)),
      toast_{"Toast", [](engine::Node& toast) {
                 Anchored(toast, {0.5f, 0.5f}, {800.0f, 140.0f});
                 toast.add_component<engine::ui::Image>("toast_background");
                 toast.add_component<engine::ui::Text>();
                 toast.add_component<engine::Animator>(Controller("Toast"));
             }} {}

std::string GameScene::CloseButtonName(std::string_view object) {
    return std::string(object) + "Close";
}

std::string_view GameScene::TitleId(std::string_view panel) {
    const auto* found =
        std::find_if(kPanelTitles.begin(), kPanelTitles.end(),
                     [panel](const PanelTitle& title) { return title.panel == panel; });
    return found != kPanelTitles.end() ? found->textId : std::string_view();
}

bool GameScene::ClosesOnBackKey(std::string_view panel) {
    return std::find(kClosedByBackKey.begin(), kClosedByBackKey.end(), panel) !=
           kClosedByBackKey.end();
}

void GameScene::Build(engine::Scene& scene) const {
    // The audio players and every camera-mode canvas attach to it; CameraAdjustement fits its
    // view to screens other than 9:16.
    scene.create_node(std::string(engine::Camera::kMainCameraName))
        .add_component<engine::Camera>(kBoardOrthographicSize);

    // The board: its controller, cells, bin, and the parents and templates of what it creates.
    board_scene::Build(scene);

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
    const TopBar& bar = TopBar::Build(safe); // the counters, under every panel
    flying_coins::Build(scene, bar);         // what is granted on top flies to them
    engine::Node& panels = safe.create_child(std::string(kPanels));
    Stretched(panels);
    std::vector<std::string> built;
    for (const PanelEntry& entry : panels_.panels) {
        if (std::find(built.begin(), built.end(), entry.object) != built.end()) {
            continue; // a second name of a panel already built
        }
        built.push_back(entry.object);
        engine::Node& screen = engine::instantiate(PanelFrame(entry), panels);
        screen.set_name(entry.object);
        if (entry.name == RewardMenuUI::kPanel) {
            BuildRewardScreen(screen);
        }
    }

    engine::Node& alerts = canvas.create_child(std::string(kAlerts));
    Stretched(alerts);
    alerts.add_component<Alerter>().alertTemplate = &toast_;

    // Shown only in a shared screenshot, in place of the panels.
    engine::Node& logo = canvas.create_child("ShareLogo");
    Anchored(logo, {0.5f, 1.0f}, {700.0f, 300.0f}, {0.0f, -200.0f});
    logo.add_component<engine::ui::Image>("logo");
    logo.set_active(false);
    sharer.objectsHide = {&panels};
    sharer.gameLogo = &logo;

    auto& controller =
        scene.create_node(std::string(kController)).add_component<MenuButtonsController>();
    controller.panels = panels_.Resolve(panels, scene.tree().engine().log());
    controller.backKeyPressed = backKeyPressed_;
}

engine::Template GameScene::PanelFrame(const PanelEntry& entry) const {
    std::string closeName = CloseButtonName(entry.object);
    // A screen with two names closes on the key under whichever of them the key closes.
    std::string backName;
    for (const PanelEntry& other : panels_.panels) {
        if (other.object == entry.object && ClosesOnBackKey(other.name)) {
            backName = other.name;
            break;
        }
    }
    std::function<bool()> pressed = backName.empty() ? nullptr : backKeyPressed_;
    const bool isReward = entry.name == RewardMenuUI::kPanel;
    return {
        entry.object,
        [name = entry.name, backName, closeName, pressed, isReward](engine::Node& screen) {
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
            // A faint pattern drifting slowly over the parchment (inside the wooden rim),
            // under everything else.
            engine::Node& pattern = screen.create_child("Pattern");
            Stretched(pattern);
            pattern.get_component<engine::ui::RectTransform>()->set_offset_min(
                {kPanelRim, kPanelRim});
            pattern.get_component<engine::ui::RectTransform>()->set_offset_max(
                {-kPanelRim, -kPanelRim});
            auto& patternImage = pattern.add_component<engine::ui::Image>("panel_pattern");
            patternImage.set_raycast_target(false);
            auto& scroll = pattern.add_component<TextureOffsetController>();
            scroll.scrollSpeed = 0.02f;
            scroll.rend = &patternImage;
            engine::Node& title = screen.create_child("Title");
            // Below the close button, which takes the top right corner.
            Anchored(title, {0.5f, 1.0f}, {900.0f, 140.0f}, {0.0f, -210.0f});
            // Dark wood on the pale parchment.
            title.add_component<engine::ui::Text>(name, engine::Color{0.42f, 0.24f, 0.1f, 1.0f});
            if (const std::string_view id = TitleId(name); !id.empty()) {
                title.add_component<UpdateTextLanguage>().textId = std::string(id);
            }
            engine::Node& close = screen.create_child(closeName);
            Anchored(close, {1.0f, 1.0f}, {140.0f, 140.0f}, {-60.0f, -60.0f});
            close.add_component<engine::ui::Image>("button_close");
            close.add_component<engine::ui::Button>();
            if (isReward) {
                // The pop-up closes itself, as every caller of OpenReward expects.
                close.add_component<ClickAction>([] {
                    if (RewardMenuUI* popup = RewardMenuUI::Instance()) {
                        popup->Close();
                    }
                });
            } else {
                close.add_component<ClickAction>([name] { HidePanel(name); });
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
