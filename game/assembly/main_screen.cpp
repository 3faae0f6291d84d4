// Building the main screen's heads-up display.
#include "game/assembly/main_screen.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assembly/game_panel_ui.h"
#include "game/assembly/panel_look.h"
#include "game/board/board_scene.h"
#include "game/board/game_manager.h"
#include "game/board/grid_in_game.h"
#include "game/board/hint_arrow_scene.h"
#include "game/board/holder.h"
#include "game/tutorial_scripts/button_controller_ui.h"
#include "game/ui/click_action.h"
#include "game/ui/kept_screen_view.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/update_text_language.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace main_screen {
namespace {

using engine::ui::Vec2;
using panel_look::Anchored;

// Canvas units of the 1080 x 1920 reference screen. The columns stand either side of the
// board, centred on its middle, which lies this far above the screen's.
constexpr float kBoardMiddle = 85.0f;
constexpr Vec2 kButtonSize{170.0f, 200.0f};
constexpr float kIconSize = 130.0f;
constexpr float kLabelHeight = 50.0f;
constexpr float kColumnStep = 235.0f;
constexpr float kColumnInset = 6.0f;
constexpr Vec2 kBadgeSize{64.0f, 52.0f};

constexpr std::array kButtons{
    MainButton{"ShopItemButton", "Shop", "MainButton_Shop", "reward_boxes", MainButtons::Shop},
    MainButton{"GemsButton", "Gems", "MainButton_Gems", "reward_gems", MainButtons::Gems},
    // No tutorial unlocks the upgrades: the button is there from the start.
    MainButton{"UpgradesButton", "Upgrades", "MainButton_Upgrades", "upgrade_earnings",
               MainButtons::None},
    MainButton{"AchievementsButton", "Achievements", "MainButton_Achievements", "icon_tick",
               MainButtons::Achievements},
    MainButton{"RankingButton", "Ranking", "MainButton_Ranking", "icon_ranking",
               MainButtons::Ranking},
    MainButton{"SpeedButton", "Speed", "MainButton_Speed", "reward_speed", MainButtons::Speed},
    MainButton{"BonusButton", "Bonus", "MainButton_Bonus", "reward_earnings", MainButtons::Bonus},
    MainButton{"TimeWarpButton", "TimeTravel", "MainButton_TimeTravel", "reward_time_travel",
               MainButtons::TimeWarp},
    MainButton{"RoulleteButton", "Roullete", "MainButton_Roulette", "roullete_wheel",
               MainButtons::Roullete},
    MainButton{"OptionsButton", "Options", "MainButton_Options", "icon_options", MainButtons::None},
};
constexpr std::size_t kPerColumn = 5;

engine::ui::Image& MainPicture(engine::Node& node, std::string sprite,
                               engine::Color color = engine::Color::white()) {
    auto& image = node.add_component<engine::ui::Image>(std::move(sprite), color);
    image.set_raycast_target(false);
    return image;
}

engine::ui::Text& MainText(engine::Node& node, std::string text = {},
                           engine::Color color = panel_look::kWood) {
    return node.add_component<engine::ui::Text>(std::move(text), color);
}

// A rectangle covering the fractions `from` to `to` of its parent: the button's parts scale with
// it when the columns are narrowed to fit a tall screen.
engine::ui::RectTransform& Part(engine::Node& node, Vec2 from, Vec2 to) {
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = from;
    rect.anchor_max = to;
    rect.size_delta = {0.0f, 0.0f};
    return rect;
}

// A small red tag with "!" at the top-right corner of `button`, hidden until its state asks.
engine::Node& Badge(engine::Node& button, std::string_view name) {
    engine::Node& badge = button.create_child(std::string(name));
    Part(badge, {1.0f - kBadgeSize.x / kButtonSize.x, 1.0f - kBadgeSize.y / kButtonSize.y},
         {1.0f, 1.0f});
    MainPicture(badge, "button_red");
    MainText(badge, "!", engine::Color::white());
    badge.set_active(false);
    return badge;
}

engine::Node& BuildButton(engine::Node& hud, const MainButton& spec, std::size_t index) {
    const bool left = index < kPerColumn;
    const float row = static_cast<float>(index % kPerColumn);
    engine::Node& button = hud.create_child(std::string(spec.name));
    const float y = kBoardMiddle + kColumnStep * 2.0f - kColumnStep * row;
    Anchored(button, {left ? 0.0f : 1.0f, 0.5f}, kButtonSize,
             {left ? kColumnInset : -kColumnInset, y});
    // An invisible face: the pointer lands on the whole button, icon and label.
    button.add_component<engine::ui::Image>("", engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    button.add_component<engine::ui::Button>();
    button.add_component<ButtonControllerUI>(spec.flag);
    button.add_component<ClickAction>([&engine = button.engine(), panel = std::string(spec.panel)] {
        if (MenuButtonsController* panels = MenuButtonsController::Required(engine)) {
            panels->ShowPanel(panel);
        }
    });
    engine::Node& icon = button.create_child("Icon");
    const float iconSide = kIconSize / kButtonSize.x;
    Part(icon, {0.5f - iconSide / 2, 1.0f - kIconSize / kButtonSize.y},
         {0.5f + iconSide / 2, 1.0f});
    MainPicture(icon, std::string(spec.picture));
    engine::Node& label = button.create_child("Label");
    Part(label, {0.0f, 0.0f}, {1.0f, kLabelHeight / kButtonSize.y});
    MainText(label);
    label.add_component<UpdateTextLanguage>().textId = std::string(spec.textId);
    return button;
}

// An indicator of a running boost: its picture and its countdown, on a dark pill.
engine::Node& BuildIndicator(engine::Node& hud, std::string_view name, std::string_view picture,
                             std::string_view timeName, float y, engine::ui::Text*& time) {
    engine::Node& indicator = hud.create_child(std::string(name));
    Anchored(indicator, {0.0f, 0.0f}, {250.0f, 84.0f}, {40.0f, y});
    MainPicture(indicator, "toast_background");
    engine::Node& icon = indicator.create_child("Icon");
    Anchored(icon, {0.0f, 0.5f}, {96.0f, 96.0f}, {-16.0f, 0.0f});
    MainPicture(icon, std::string(picture));
    engine::Node& text = indicator.create_child(std::string(timeName));
    Anchored(text, {1.0f, 0.5f}, {150.0f, 64.0f}, {-16.0f, 0.0f});
    time = &MainText(text, "", engine::Color::white());
    indicator.set_active(false);
    return indicator;
}

// Narrows the two columns to the room beside the board's laid-out cells: a tall screen shows the
// board larger (its camera keeps more height), so the margins beside a full board shrink.
class MainButtonsFit : public engine::Component {
public:
    std::vector<engine::ui::RectTransform*> columns;

    std::uint64_t fits() const { return fits_; }

protected:
    // Cells unlocking widen the board as much as a new screen does: the columns are fitted
    // again after either, and after the camera moved.
    void on_late_step(double /*dt*/) override {
        const FittedFor now = Now();
        if (fittedFor_ == now) {
            return;
        }
        fittedFor_ = now;
        ++fits_;
        const float scale = Scale(now.view);
        if (scale == scale_) {
            return;
        }
        scale_ = scale;
        for (engine::ui::RectTransform* button : columns) {
            button->size_delta = {kButtonSize.x * scale, kButtonSize.y * scale};
        }
    }

private:
    // What the fit depends on: the screen and the camera, the board, the cells' layout and
    // whether the board is shown. The cells move only when the grid lays them out.
    struct FittedFor {
        engine::ScreenView view;
        const GameManager* board = nullptr;
        std::uint64_t layouts = 0;
        bool shown = false;

        friend bool operator==(const FittedFor&, const FittedFor&) = default;
    };

    FittedFor Now() {
        FittedFor now;
        now.view = view_.Take(engine().scenes());
        now.board = GameManager::Instance();
        if (now.board != nullptr && now.board->holderGrid != nullptr) {
            now.layouts = now.board->holderGrid->layouts();
            now.shown = now.board->holderGrid->node().active_in_hierarchy();
        }
        return now;
    }

    // The columns' scale, at most 1: the narrower margin beside the board's cells, in canvas
    // units, over a button's width.
    float Scale(const engine::ScreenView& view) const {
        const GameManager* board = GameManager::Instance();
        const auto* area = node().get_component<engine::ui::RectTransform>();
        if (board == nullptr || area == nullptr || board->holders.empty()) {
            return 1.0f;
        }
        const engine::ui::Rect screen = area->screen_rect();
        const engine::ui::Rect units = area->rect();
        if (screen.width <= 0.0f) {
            return 1.0f;
        }
        float left = screen.right();
        float right = screen.x;
        for (const Holder* cell : board->holders) {
            if (!cell->node().active_in_hierarchy()) {
                continue; // a cell the board does not lay out
            }
            const engine::Vector2 at = engine::world_position(cell->node()).xy();
            const float half = board_scene::kCellSize / 2;
            left = std::min(left, engine::world_to_screen(view, {at.x - half, at.y}).x);
            right = std::max(right, engine::world_to_screen(view, {at.x + half, at.y}).x);
        }
        const float perPixel = units.width / screen.width;
        const float margin =
            std::min(left - screen.x, screen.right() - right) * perPixel - 2 * kColumnInset;
        return std::clamp(margin / kButtonSize.x, 0.5f, 1.0f);
    }

    KeptScreenView view_; // the main camera looked up only after the live components changed
    std::optional<FittedFor> fittedFor_;
    std::uint64_t fits_ = 0;
    float scale_ = 1.0f;
};

} // namespace

std::span<const MainButton> Buttons() {
    return kButtons;
}

std::uint64_t ColumnFits(const engine::SceneTree& tree) {
    const engine::Node* root = tree.find(kPanel);
    const auto* fit = root != nullptr ? root->get_component<MainButtonsFit>() : nullptr;
    return fit != nullptr ? fit->fits() : 0;
}

GamePanelUI& Build(engine::Scene& scene, engine::Node& hud) {
    engine::Node& root = hud.create_child(std::string(kPanel));
    panel_look::Stretched(root);

    // The buttons, and the badges and bundle countdown on them.
    engine::Node* buttons[kButtons.size()] = {};
    auto& fit = root.add_component<MainButtonsFit>();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        buttons[i] = &BuildButton(root, kButtons[i], i);
        fit.columns.push_back(buttons[i]->get_component<engine::ui::RectTransform>());
    }
    const auto button = [&buttons](std::string_view name) -> engine::Node& {
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            if (kButtons[i].name == name) {
                return *buttons[i];
            }
        }
        return *buttons[0];
    };

    engine::Node& perSecond = root.create_child(std::string(kGoldPerSecond));
    Anchored(perSecond, {0.0f, 1.0f}, {300.0f, 80.0f}, {540.0f, -150.0f});
    MainText(perSecond);

    engine::Node& bundle = button("GemsButton").create_child(std::string(kBundleTime));
    Part(bundle, {0.0f, 0.28f}, {1.0f, 0.52f});
    MainPicture(bundle, "toast_background");
    engine::Node& bundleText = bundle.create_child("Text");
    panel_look::Stretched(bundleText);
    auto& bundleTime = MainText(bundleText, "", engine::Color::white());

    engine::Node& name = root.create_child(std::string(kUsername));
    Anchored(name, {0.0f, 0.0f}, {360.0f, 64.0f}, {40.0f, 40.0f});
    auto& username = MainText(name);

    auto& panel = root.add_component<GamePanelUI>();
    BuildIndicator(root, kSpeedBoost, "reward_speed", kSpeedTime, 220.0f, panel.speedTime);
    BuildIndicator(root, kEarningBoost, "reward_earnings", kEarningsTime, 120.0f,
                   panel.earningsTime);
    panel.speedBoost = root.find_child(kSpeedBoost);
    panel.earningBoost = root.find_child(kEarningBoost);
    panel.earningEffect = &panel.earningBoost->add_component<engine::Animator>(nullptr);
    panel.goldOffline = perSecond.get_component<engine::ui::Text>();
    panel.username = &username;
    panel.timeBundle = &bundleTime;
    panel.freeObject = &Badge(button("ShopItemButton"), kFreeBadge);
    panel.freeVideos = &Badge(button("GemsButton"), kVideoBadge);
    panel.claimUpgrade = &Badge(button("UpgradesButton"), kUpgradeBadge);
    panel.claim = &Badge(button("AchievementsButton"), kClaimBadge);

    // The board's buy button, and the speed boost's rain and the fireflies over the board.
    if (engine::Node* board = scene.tree().find(board_scene::kBoard)) {
        if (engine::Node* buy = board->find_descendant(hint_arrow_scene::kShopButton)) {
            panel.buyButton = buy->get_component<engine::ui::Button>();
            if (engine::Node* price = buy->find_descendant(hint_arrow_scene::kShopPrice)) {
                panel.priceItem = price->get_component<engine::ui::Text>();
            }
            if (engine::Node* picture = buy->find_descendant(hint_arrow_scene::kShopPicture)) {
                panel.itemImage = picture->get_component<engine::ui::Image>();
            }
        }
        panel.rainParticles = board->find_descendant(board_scene::kRain);
        if (engine::Node* fireflies = board->find_descendant(board_scene::kFireflies)) {
            panel.fireflies = fireflies->get_component<engine::ParticleSystem>();
        }
    }
    return panel;
}

} // namespace main_screen
