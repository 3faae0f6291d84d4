// Building and refreshing the counters at the top of the board.
#include "game/board/coins_ui.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/coin_controller.h"
#include "game/board/gold_ui.h"
#include "game/board/recollector_controller.h"
#include "game/core/coin.h"
#include "game/economy/gold_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::Vec2;

// Canvas units of the 1080 x 1920 reference screen.
constexpr float kRowTop = -36.0f;    // the counters' row, below the top edge
constexpr float kRowHeight = 104.0f; // a pill's height
constexpr float kIconSize = 128.0f;  // an icon, overlapping its pill's left end
constexpr float kTextInset = 92.0f;  // where a pill's text starts, clear of its icon
constexpr float kBarHeight = 40.0f;  // the experience bar
constexpr float kBarWidth = 440.0f;  // the gold per second stands beside it

// An element anchored at its parent's top-left corner by its own top-left corner.
engine::Node& TopLeft(engine::Node& parent, std::string_view name, Vec2 position, Vec2 size) {
    engine::Node& node = parent.create_child(std::string(name));
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = rect.anchor_max = rect.pivot = {0.0f, 1.0f};
    rect.anchored_position = position;
    rect.size_delta = size;
    return node;
}

// An element centred on its parent's left edge (an icon half out of its pill).
engine::Node& OnLeftEdge(engine::Node& parent, std::string_view name, Vec2 size) {
    engine::Node& node = parent.create_child(std::string(name));
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.anchor_min = rect.anchor_max = {0.0f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchored_position = {kIconSize * 0.25f, 0.0f};
    rect.size_delta = size;
    return node;
}

// Its parent's rectangle less `left` canvas units on the left and a little on the right.
engine::Node& Inset(engine::Node& parent, std::string_view name, float left) {
    engine::Node& node = parent.create_child(std::string(name));
    auto& rect = node.add_component<engine::ui::RectTransform>();
    rect.stretch();
    rect.set_offset_min({left, 8.0f});
    rect.set_offset_max({-18.0f, -8.0f});
    return node;
}

engine::ui::Image& Picture(engine::Node& node, std::string sprite) {
    auto& image = node.add_component<engine::ui::Image>(std::move(sprite));
    image.set_raycast_target(false);
    return image;
}

struct Counter {
    engine::ui::Text& text;
    engine::Node& icon;
};

// A pill of `width` at `x` with its icon and its text.
Counter BuildCounter(engine::Node& bar, std::string_view name, float x, float width,
                     std::string icon) {
    engine::Node& pill = TopLeft(bar, name, {x, kRowTop}, {width, kRowHeight});
    Picture(pill, "toast_background");
    engine::Node& iconNode = OnLeftEdge(pill, "Icon", {kIconSize, kIconSize});
    Picture(iconNode, std::move(icon));
    return {Inset(pill, "Value", kTextInset).add_component<engine::ui::Text>(), iconNode};
}

// The spot `type`'s coins fly to, on `icon`: a trigger square the coins touch, with the
// collector that keeps it on the icon.
RecollectorController& Collector(engine::Node& bar, std::string_view name, CoinType type,
                                 engine::Node& icon) {
    engine::Node& node = bar.create_child(std::string(name));
    auto& area = node.add_component<engine::BoxCollider>(
        engine::Vector2{CoinsUI::kCollectorSize, CoinsUI::kCollectorSize});
    area.is_trigger = true;
    area.tag = std::string(CoinController::kCollectorTag);
    auto& collector = node.add_component<RecollectorController>();
    collector.type = type;
    collector.refPosition = icon.get_component<engine::ui::RectTransform>();
    return collector;
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr && text->text() != value) {
        text->set_text(std::move(value));
    }
}

} // namespace

CoinsUI& CoinsUI::Build(engine::Node& parent) {
    engine::Node& node = parent.create_child(std::string(kName));
    node.add_component<engine::ui::RectTransform>().stretch();

    auto& bar = node.add_component<CoinsUI>();
    const Counter mainGold = BuildCounter(node, kGold, 70.0f, 330.0f, "icon_gold");
    auto& goldUI = mainGold.text.node().add_component<GoldUI>();
    goldUI.gold = &mainGold.text;
    goldUI.showSprite = false; // the pill's own icon stands in for the inline one
    bar.mainGold = &mainGold.text;
    const Counter gems = BuildCounter(node, kGems, 500.0f, 250.0f, "icon_gem");
    bar.gems = &gems.text;

    // The level: a star with the level on it at the left end of the experience bar, under the
    // counters.
    const Vec2 slot{70.0f, kRowTop - kRowHeight - 30.0f};
    engine::Node& level = TopLeft(node, kLevel, slot, {kBarWidth, kBarHeight});
    Picture(level, "progress_back");
    engine::Node& fill = level.create_child("Fill");
    fill.add_component<engine::ui::RectTransform>().stretch();
    bar.xpSlider = &Picture(fill, "progress_fill");
    bar.xpSlider->set_fill(engine::ui::ImageFill::Horizontal);
    bar.xpSlider->set_fill_amount(0.0f);
    engine::Node& star = OnLeftEdge(level, "Star", {kIconSize, kIconSize});
    Picture(star, "xp_symbol");
    engine::Node& number = star.create_child("Level");
    auto& numberRect = number.add_component<engine::ui::RectTransform>();
    numberRect.stretch();
    numberRect.set_offset_min({30.0f, 34.0f});
    numberRect.set_offset_max({-30.0f, -30.0f});
    bar.level = &number.add_component<engine::ui::Text>();
    bar.xpObject = &level;

    // In the bar's place while a panel is open: the gold, with its inline icon.
    engine::Node& panelGold =
        TopLeft(node, kPanelGold, {slot.x, slot.y + 20.0f}, {kBarWidth * 0.6f, kRowHeight * 0.8f});
    Picture(panelGold, "toast_background");
    bar.gold = &Inset(panelGold, "Value", 24.0f).add_component<engine::ui::Text>();
    bar.goldObject = &panelGold;
    panelGold.set_active(false);

    bar.goldCollector = &Collector(node, kGoldCollector, CoinType::Gold, mainGold.icon);
    bar.gemsCollector = &Collector(node, kGemsCollector, CoinType::Gems, gems.icon);
    bar.xpCollector = &Collector(node, kXPCollector, CoinType::XP, star);
    return bar;
}

void CoinsUI::on_started() {
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        const auto changed = [this](CoinType type) { CoinsChanged(type); };
        events_ += wallet->onCoinsChanged.connect(changed);
        events_ += wallet->onFakeCoinsAdded.connect(changed);
        events_ += wallet->onLevelChanged.connect([this] { due_ |= kLevelDue; });
    }
    events_ += MenuButtonsController::onMenuOpened.connect([this] { Swap(); });
    events_ += MenuButtonsController::onMenusClosed.connect([this] { Swap(); });
    RefreshExperience();
    SetSlider(expValue);
    Swap();
    due_ = kGoldDue | kGemsDue | kLevelDue;
    WriteDue();
}

void CoinsUI::on_destroyed() {
    events_.clear();
}

void CoinsUI::CoinsChanged(CoinType type) {
    switch (type) {
    case CoinType::Gold:
        due_ |= kGoldDue;
        break;
    case CoinType::Gems:
        due_ |= kGemsDue;
        break;
    case CoinType::XP:
        RefreshExperience(); // no text: the bar's target, which the frame step moves towards
        break;
    }
}

void CoinsUI::WriteDue() {
    const GoldManager* wallet = GoldManager::Instance();
    if (due_ == 0 || wallet == nullptr) {
        return;
    }
    // A hidden gold counter keeps its due mark until it is shown, in this step at the latest.
    if ((due_ & kGoldDue) != 0 && (goldObject == nullptr || goldObject->active_in_hierarchy())) {
        SetText(gold, wallet->coinAmount(CoinType::Gold).ToString());
        ++textsMade_;
        due_ &= ~kGoldDue;
    }
    if ((due_ & kGemsDue) != 0) {
        SetText(gems, wallet->coinAmount(CoinType::Gems).ToStringShort());
        ++textsMade_;
        due_ &= ~kGemsDue;
    }
    if ((due_ & kLevelDue) != 0) {
        SetText(level, std::to_string(wallet->GetLevel()));
        ++textsMade_;
        due_ &= ~kLevelDue;
    }
}

void CoinsUI::RefreshExperience() {
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        return;
    }
    const double needed = wallet->GetXPNeeded();
    const double xp = wallet->coinAmount(CoinType::XP);
    const double percent = needed > 0.0 ? xp * 100.0 / needed : 0.0;
    expValue = static_cast<float>(std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0);
}

void CoinsUI::Swap() {
    ++panelLooks_;
    const MenuButtonsController* panels = MenuButtonsController::Instance();
    const bool panelOpen = panels != nullptr && panels->isSomePanelOpened();
    if (goldObject != nullptr && goldObject->active_self() != panelOpen) {
        goldObject->set_active(panelOpen);
    }
    if (xpObject != nullptr && xpObject->active_self() == panelOpen) {
        xpObject->set_active(!panelOpen);
    }
    swappedAt_ = engine().scenes().live_version(); // after its own changes to them
}

void CoinsUI::SetSlider(float percent) {
    sliderValue_ = percent;
    if (xpSlider != nullptr) {
        xpSlider->set_fill_amount(percent / 100.0f);
    }
}

void CoinsUI::on_frame(double dt) {
    if (sliderValue_ > expValue) {
        SetSlider(expValue); // a level-up: the new level's bar starts lower
    } else if (sliderValue_ < expValue) {
        SetSlider(std::min(expValue, sliderValue_ + speed * static_cast<float>(dt)));
    }
}

void CoinsUI::on_late_step(double /*dt*/) {
    // Also without an announcement: the panels built with the scene are hidden by their
    // controller after this bar started.
    if (swappedAt_ != engine().scenes().live_version()) {
        Swap();
    }
    WriteDue();
    const engine::ScreenView view = view_.Take(engine().scenes());
    if (placedFor_ == view) {
        return;
    }
    placedFor_ = view;
    for (RecollectorController* collector : {goldCollector, gemsCollector, xpCollector}) {
        if (collector != nullptr) {
            collector->UpdatePosition();
        }
    }
}
