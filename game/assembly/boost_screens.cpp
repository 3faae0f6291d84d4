// Laying out the bonus pickup and the two boost panels.
#include "game/assembly/boost_screens.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/rewards/bonus_controller.h"
#include "game/rewards/bonus_menu_ui.h"
#include "game/rewards/speed_menu_ui.h"
#include "game/ui/click_action.h"
#include "game/ui/update_text_language.h"

#include <functional>
#include <string>
#include <utility>

namespace boost_screens {
namespace {

using panel_look::Anchored;

constexpr engine::ui::Vec2 kButtonSize{400.0f, 150.0f};
constexpr float kButtonsY = -520.0f;
// Centres at -230 and 230 with a width of 400 put the buttons at -430 to -30 and 30 to 430, a gap
// of 60.
constexpr float kButtonsX = 230.0f;

// A text in dark wood on the parchment.
engine::ui::Text& BoostLabel(engine::Node& screen, const std::string& name, engine::ui::Vec2 size,
                             engine::ui::Vec2 position, const std::string& textId = {}) {
    engine::Node& node = screen.create_child(name);
    Anchored(node, {0.5f, 0.5f}, size, position);
    auto& text = node.add_component<engine::ui::Text>(textId, panel_look::kWood);
    // Labels made without an id, such as the time left or the multiplier, show changing values;
    // they start empty and get no UpdateTextLanguage.
    if (!textId.empty()) {
        node.add_component<UpdateTextLanguage>().textId = textId;
    }
    return text;
}

// A button whose label is `text` as it stands (a price), not a text id.
engine::ui::Text& PriceButton(engine::Node& screen, const std::string& name,
                              engine::ui::Vec2 position, std::function<void()> action) {
    // The result is the label's text, not the button, because callers fill in the price. A caller
    // that needs the button goes up one level from the text, so the label must stay a direct
    // child.
    engine::Node& button = screen.create_child(name);
    Anchored(button, {0.5f, 0.5f}, kButtonSize, position);
    button.add_component<engine::ui::Image>("button_green");
    button.add_component<engine::ui::Button>();
    button.add_component<ClickAction>(std::move(action));
    engine::Node& label = button.create_child("Label");
    panel_look::Stretched(label);
    return label.add_component<engine::ui::Text>();
}

engine::Node& VideoButton(engine::Node& screen, const std::string& name, engine::ui::Vec2 position,
                          std::function<void()> action) {
    engine::Node& button =
        panel_look::AddButton(screen, name, "button_blue", "Video", std::move(action));
    // AddButton makes the node first; this then gives it the same size and anchor as the price
    // button, so that the two line up in a row.
    Anchored(button, {0.5f, 0.5f}, kButtonSize, position);
    return button;
}

// Icons are centred across the panel, so only the height varies. At 460 square, a `y` of 330
// covers 100 to 560.
engine::Node& Icon(engine::Node& screen, const std::string& name, const std::string& sprite,
                   float y) {
    engine::Node& icon = screen.create_child(name);
    Anchored(icon, {0.5f, 0.5f}, {460.0f, 460.0f}, {0.0f, y});
    auto& image = icon.add_component<engine::ui::Image>(sprite);
    image.set_raycast_target(false);
    return icon;
}

} // namespace

void BuildBonusPickup(engine::Node& parent, const BonusDelays& delays) {
    engine::Node& pickup = parent.create_child(std::string(kBonusPickup));
    // Over the upper part of the board, clear of the counters.
    Anchored(pickup, {0.5f, 0.5f}, {260.0f, 260.0f}, {180.0f, 420.0f});
    pickup.add_component<engine::ui::Image>("bonus_pickup");
    pickup.add_component<engine::ui::Button>();
    pickup.add_component<engine::Animator>(panel_look::Controller("BonusPickup"));
    // The delays are copied into the controller's fields, so a later change to `delays` does not
    // reach this pickup. The click handler refers to the controller itself, which therefore has to
    // live as long as the ClickAction.
    auto& bonus = pickup.add_component<BonusController>();
    bonus.startDuration = delays.startDuration;
    bonus.minDuration = delays.minDuration;
    bonus.maxDuration = delays.maxDuration;
    bonus.defaultDuration = delays.defaultDuration;
    pickup.add_component<ClickAction>([&bonus] { bonus.GetBonus(); });
}

// Heights are measured from the panel's centre and stack without overlap: the icon ends at 100,
// the info covers 100 to -100, the time label -145 to -235, the time -245 to -355, and the buttons
// begin at -445. Moving or enlarging one part means checking its neighbours.
void BuildSpeedScreen(engine::Node& screen) {
    auto& speed = screen.add_component<SpeedMenuUI>();
    Icon(screen, "SpeedIcon", "reward_speed", 330.0f);
    BoostLabel(screen, "SpeedInfo", {860.0f, 200.0f}, {0.0f, 0.0f}, "Speed_Info");
    BoostLabel(screen, "SpeedTimeLeftLabel", {700.0f, 90.0f}, {0.0f, -190.0f}, "Speed_TimeLeft");
    speed.timeLeft = &BoostLabel(screen, "SpeedTimeLeft", {400.0f, 110.0f}, {0.0f, -300.0f});
    // The button starts without a price; the menu holds the text's address so that it can be
    // written later.
    speed.gemsPrice = &PriceButton(screen, std::string(kSpeedGems), {-kButtonsX, kButtonsY},
                                   [&speed] { speed.BuySpeedWithGems(); });
    VideoButton(screen, std::string(kSpeedVideo), {kButtonsX, kButtonsY},
                [&speed] { speed.BuySpeedWithVideo(); });
}

void BuildBonusScreen(engine::Node& screen, engine::Node* close) {
    auto& bonus = screen.add_component<BonusMenuUI>();
    // The starting sprite is read from the component, so the component has to be added before the
    // icon is made.
    bonus.icon =
        Icon(screen, "BonusIcon", bonus.earningsSprite, 300.0f).get_component<engine::ui::Image>();
    bonus.multiplier = &BoostLabel(screen, "BonusMultiplier", {400.0f, 150.0f}, {0.0f, -10.0f});
    bonus.info = &BoostLabel(screen, "BonusInfo", {860.0f, 120.0f}, {0.0f, -170.0f});
    auto& gems = PriceButton(screen, std::string(kBonusGems), {-kButtonsX, kButtonsY},
                             [&bonus] { bonus.GetBonusWithGems(); });
    // Unlike the speed price, this one is a constant and is written once here. The tag in front
    // puts a sprite before the number: a price of 5 would give "<sprite=0>5".
    gems.set_text("<sprite=0>" + std::to_string(BonusMenuUI::kGemsPrice));
    // `gems` is the label's text, so its node's parent is the button that PriceButton made.
    bonus.gemsButton = gems.node().parent()->get_component<engine::ui::Button>();
    engine::Node& video = VideoButton(screen, std::string(kBonusVideo), {kButtonsX, kButtonsY},
                                      [&bonus] { bonus.GetBonusWithVideo(); });
    // The text is found by the child name "Label", so the name AddButton gives its label must stay
    // the same.
    bonus.videoText = video.find_child("Label")->get_component<engine::ui::Text>();
    // Without a close button the menu's `closeButton` keeps its default value.
    if (close != nullptr) {
        bonus.closeButton = close->get_component<engine::ui::Button>();
    }
}

} // namespace boost_screens
