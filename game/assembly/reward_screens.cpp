// Laying out the offline panel, the time-travel cards and the roulette.
#include "game/assembly/reward_screens.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/economy/offline_panel_ui.h"
#include "game/rewards/roullete_menu_ui.h"
#include "game/rewards/time_travel_ui.h"
#include "game/ui/click_action.h"
#include "game/ui/update_text_language.h"

#include <string>
#include <utility>

namespace reward_screens {
namespace {

using panel_look::Anchored;

// A text in dark wood on the parchment, centred at `position` from the screen's centre.
engine::ui::Text& RewardLabel(engine::Node& parent, const std::string& name, engine::ui::Vec2 size,
                              engine::ui::Vec2 position, const std::string& textId = {},
                              engine::ui::Vec2 anchor = {0.5f, 0.5f}) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, anchor, size, position);
    auto& text = node.add_component<engine::ui::Text>(textId, panel_look::kWood);
    // Without a text id there is no language component, so nothing here ties the text to a
    // translation and its owner can write amounts into it. The offline gold and time and the
    // roulette's video count are made this way.
    if (!textId.empty()) {
        node.add_component<UpdateTextLanguage>().textId = textId;
    }
    return text;
}

// A button of `picture` whose label is `textId` between `before` and `after` (amounts, icons).
engine::Node& RewardButton(engine::Node& parent, const std::string& name,
                           const std::string& picture, engine::ui::Vec2 size,
                           engine::ui::Vec2 position, const std::string& textId, std::string before,
                           std::string after, std::function<void()> action) {
    engine::Node& button = panel_look::AddButton(parent, name, picture, textId, std::move(action));
    Anchored(button, {0.5f, 0.5f}, size, position);
    // AddButton must give the button a child of exactly this name that carries both a Text and an
    // UpdateTextLanguage. Neither lookup is checked, so renaming the child there breaks each
    // button built here.
    engine::Node* label = button.find_child("Label");
    auto* words = label->get_component<UpdateTextLanguage>();
    // The language component is switched off before the text is written, so that it does not put a
    // translation over the amount. With `before` and `after` empty too, the label starts blank for
    // its owner to fill.
    if (textId.empty()) {
        // An amount alone, the same in every language.
        words->set_enabled(false);
        label->get_component<engine::ui::Text>()->set_text(before + after);
        return button;
    }
    // The two parts go to the language component and not into the text, so they stay around the
    // word when the language changes: "x2 " before the translated "Video", for example.
    words->preText = std::move(before);
    words->postText = std::move(after);
    return button;
}

engine::ui::Image& RewardPicture(engine::Node& parent, const std::string& name,
                                 const std::string& sprite, engine::ui::Vec2 size,
                                 engine::ui::Vec2 position) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, {0.5f, 0.5f}, size, position);
    auto& image = node.add_component<engine::ui::Image>(sprite);
    // The picture lets the pointer through to whatever lies under it.
    image.set_raycast_target(false);
    return image;
}

// Three of them stacked below the amount, inside the frame, their labels within their width.
constexpr engine::ui::Vec2 kWideButton{620.0f, 130.0f};
// A tag inside the label's text, not a sprite name for an Image: it is joined with the price into
// one string.
const std::string kGemIcon = "<sprite=1>";

} // namespace

void BuildOfflineScreen(engine::Node& parent, std::function<bool()> backKeyPressed) {
    // The component stays active while its panel is hidden: it keeps the close time on every
    // pause and checks the offer on every return.
    engine::Node& holder = parent.create_child(std::string(kOfflinePanel));
    panel_look::Stretched(holder);
    auto& offline = holder.add_component<OfflinePanelUI>();
    // All that the player sees goes under this child, so switching one node shows or hides the
    // whole panel while the holder and its component keep running.
    engine::Node& screen = holder.create_child(std::string(kOfflineScreen));
    panel_look::Stretched(screen);
    screen.add_component<engine::ui::Panel>();
    screen.add_component<engine::ui::Image>("panel_background");
    panel_look::AddPattern(screen);
    panel_look::AddTitle(screen, "Welcome back!", "Offline_Title");
    offline.panel = &screen;
    offline.backKeyPressed = std::move(backKeyPressed);

    RewardLabel(screen, "OfflineInfo", {860.0f, 200.0f}, {0.0f, 560.0f}, "Offline_Info");
    RewardPicture(screen, "OfflineIcon", "icon_gold", {340.0f, 340.0f}, {0.0f, 270.0f});
    offline.goldText = &RewardLabel(screen, "OfflineGold", {860.0f, 170.0f}, {0.0f, 20.0f});
    RewardLabel(screen, "OfflineAwayLabel", {700.0f, 80.0f}, {0.0f, -120.0f}, "Offline_Away");
    offline.timeText = &RewardLabel(screen, "OfflineAway", {600.0f, 100.0f}, {0.0f, -210.0f});

    // The button actions hold a reference to the component on the holder, which is an ancestor of
    // the buttons, so it must not be removed while they remain. The buttons are 130 tall and 165
    // apart (-420, -585, -750), which leaves 35 between them.
    RewardButton(screen, std::string(kOfflineVideo), "button_blue", kWideButton, {0.0f, -420.0f},
                 "Video", "x2 ", "", [&offline] { offline.WatchVideo(); });
    RewardButton(screen, std::string(kOfflineGems), "button_orange", kWideButton, {0.0f, -585.0f},
                 "", "x3  " + kGemIcon + std::to_string(OfflinePanelUI::kGemsPrice), "",
                 [&offline] { offline.UseGems(); });
    RewardButton(screen, std::string(kOfflineCollect), "button_green", kWideButton, {0.0f, -750.0f},
                 "Button_Collect", "", "", [&offline] { offline.ClaimReward(); });
    // Hidden only once the whole content is built and wired.
    screen.set_active(false);
}

void BuildTimeTravelScreen(engine::Node& screen, const std::vector<TimeTravelCard>& cards) {
    auto& menu = screen.add_component<TimeTravelMenuUI>();
    // Placed from the top edge, unlike the labels placed from the centre: the text covers 340 to
    // 480 below the top, and the first card starts at 570.
    RewardLabel(screen, "TimeTravelInfo", {860.0f, 140.0f}, {0.0f, -340.0f}, "TimeTravel_Info",
                {0.5f, 1.0f});
    constexpr float kCardHeight = 270.0f;
    constexpr float kCardStep = 300.0f;
    // One card for each table entry, in the same order on the screen and in menu.cards. With a
    // step of 300 and a height of 270 the cards start 570, 870 and 1170 below the top, 30 apart.
    // An empty table leaves just the info text.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::Node& card = screen.create_child(std::string(kTimeTravelCard) + std::to_string(i));
        Anchored(card, {0.5f, 1.0f}, {900.0f, kCardHeight},
                 {0.0f, -570.0f - kCardStep * static_cast<float>(i)});
        card.add_component<engine::ui::Image>("toast_background");
        auto& ui = card.add_component<TimeTravelUI>();
        // The values are copied into the component, so `cards` need not outlive this call.
        ui.hours = cards[i].hours;
        ui.gems = cards[i].gems;
        RewardPicture(card, "Hourglass", "reward_time_travel", {170.0f, 170.0f}, {-340.0f, 0.0f});
        // Does the work of RewardLabel for light text on the darker card, and returns a pointer to
        // suit the fields below. It holds `card` by reference and is used only within this turn of
        // the loop.
        const auto caption = [&card](const std::string& name, engine::ui::Vec2 size,
                                     engine::ui::Vec2 position, engine::Color color) {
            engine::Node& node = card.create_child(name);
            Anchored(node, {0.5f, 0.5f}, size, position);
            return &node.add_component<engine::ui::Text>("", color);
        };
        const engine::Color cream{1.0f, 0.96f, 0.86f, 1.0f};
        // The three captions share one column from -230 to 190. The hourglass ends at -255 and the
        // buy button begins at 205, so a wider caption would run into the button.
        ui.duration = caption("Duration", {420.0f, 80.0f}, {-20.0f, 78.0f}, cream);
        ui.info = caption("Info", {420.0f, 60.0f}, {-20.0f, 5.0f}, cream);
        ui.gold = caption("Gold", {420.0f, 76.0f}, {-20.0f, -72.0f}, cream);
        // `ui` is itself a reference, so the action refers to this card's component and not to a
        // loop variable: it stays valid after the loop, and each button buys its own card.
        engine::Node& buy =
            RewardButton(card, std::string(kTimeTravelBuy), "button_green", {230.0f, 130.0f},
                         {320.0f, 0.0f}, "", "", "", [&ui] { ui.Buy(); });
        // The empty text id above has switched the label's language component off, so a price
        // written through this pointer is not replaced by a translation.
        ui.price = buy.find_child("Label")->get_component<engine::ui::Text>();
        menu.cards.push_back(&ui);
    }
}

void BuildRoulleteScreen(engine::Node& screen, engine::Node* close,
                         std::function<bool()> backKeyPressed) {
    auto& roulette = screen.add_component<RoulleteMenuUI>();
    roulette.ac = RoulleteMenuUI::EaseOutQuint;
    // The menu only points to the button, which belongs to the frame and must stay alive as long
    // as the menu uses it.
    roulette.closeButton = close;
    roulette.backKeyPressed = std::move(backKeyPressed);
    RewardLabel(screen, "RoulleteInfo", {860.0f, 120.0f}, {0.0f, 610.0f}, "Roulette_Info");
    // The wheel reaches up to 50 + 410 = 460, and the pointer below spans 420 to 580, so its tip
    // overlaps the rim by 40. Resizing or moving the wheel means moving the pointer too.
    roulette.wheel = &RewardPicture(screen, std::string(kRoulleteWheel), "roullete_wheel",
                                    {820.0f, 820.0f}, {0.0f, 50.0f});
    RewardPicture(screen, "RoulletePointer", "roullete_pointer", {120.0f, 160.0f}, {0.0f, 500.0f});
    // Here the price follows the translated word, as a suffix: two blanks, the gem icon and the
    // number from kSpinPrice, so the label follows the constant.
    RewardButton(screen, std::string(kRoulleteGems), "button_orange", {420.0f, 160.0f},
                 {-230.0f, -560.0f}, "Button_Spin", "",
                 "  " + kGemIcon + std::to_string(RoulleteMenuUI::kSpinPrice),
                 [&roulette] { roulette.SpinWithGems(); });
    RewardButton(screen, std::string(kRoulleteVideo), "button_blue", {420.0f, 160.0f},
                 {230.0f, -560.0f}, "Video", "", "", [&roulette] { roulette.SpinWithVideo(); });
    RewardLabel(screen, "RoulleteVideosLabel", {420.0f, 70.0f}, {230.0f, -690.0f},
                "Roulette_Videos");
    // The caption and the count stand under the video button, at its x of 230. They are separate
    // texts so that the translated caption and the changing number do not overwrite each other.
    roulette.videosText =
        &RewardLabel(screen, "RoulleteVideos", {300.0f, 70.0f}, {230.0f, -765.0f});
}

} // namespace reward_screens
