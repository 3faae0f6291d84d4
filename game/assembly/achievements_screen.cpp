// Building the "Achievements" panel's list and cards.
#include "game/assembly/achievements_screen.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/goals/achievement_ui.h"
#include "game/goals/achievements_menu_ui.h"
#include "game/goals/quest_ui.h"
#include "game/ui/click_action.h"
#include "game/ui/update_text_language.h"

#include <functional>
#include <string>

namespace achievements_screen {
namespace {

using panel_look::Anchored;
using panel_look::Stretched;

// The width feeds the title and bar widths in BuildCard and the width of the headings, so those
// follow a change here, while the insets below stay as they are.
constexpr engine::ui::Vec2 kCardSize{860.0f, 210.0f};
constexpr float kHeadingHeight = 90.0f;
// Where the list starts below the panel's top edge (under the title) and ends above its bottom.
constexpr float kListTop = 320.0f;
constexpr float kListBottom = 110.0f;
// The left edge of a card's texts and bar: past the plant on an achievement card.
constexpr float kAchievementTextLeft = 210.0f;
constexpr float kQuestTextLeft = 40.0f;
// The claim button takes 220 plus an inset of 24, 244 in all, so 270 keeps the bar 26 clear of it.
constexpr float kBarRight = 270.0f;   // room for the button
// The reward takes 170 plus an inset of 40, 210 in all, so the title ends 5 short of it. A wider
// reward in BuildCard needs a larger value here.
constexpr float kTitleRight = 215.0f; // room for the reward

// The parts both cards have, laid out from `textLeft`; `claim` is the card's claim.
GoalCard BuildCard(engine::Node& node, float textLeft, std::function<void()> claim) {
    // The returned struct holds addresses of parts that live under `node`, so the component that
    // keeps it must not use them once those children are gone.
    GoalCard card;
    Anchored(node, {0.5f, 1.0f}, kCardSize);
    node.add_component<engine::ui::Image>("card_background");
    // An achievement card gets 860 - 210 - 270 = 380 for its bar, a quest card 860 - 40 - 270 =
    // 550.
    const float textWidth = kCardSize.x - textLeft - kBarRight;

    // Short and wide, so that every title is drawn at about one size.
    engine::Node& title = node.create_child("Title");
    Anchored(title, {0.0f, 1.0f}, {kCardSize.x - textLeft - kTitleRight, 60.0f},
             {textLeft, -36.0f});
    card.title = &title.add_component<engine::ui::Text>("", panel_look::kWood);
    card.title->set_alignment(engine::ui::TextAlignment::Left);

    engine::Node& bar = node.create_child("Progress");
    Anchored(bar, {0.0f, 0.0f}, {textWidth, 54.0f}, {textLeft, 36.0f});
    bar.add_component<engine::ui::Image>("progress_back").set_raycast_target(false);
    engine::Node& fill = bar.create_child("Fill");
    Stretched(fill);
    card.progress = &fill.add_component<engine::ui::Image>("progress_fill");
    // The fill node covers the whole bar; progress is meant to show as the part of the image drawn
    // from side to side, not as a change of the node's size.
    card.progress->set_fill(engine::ui::ImageFill::Horizontal);
    card.progress->set_raycast_target(false);
    engine::Node& count = bar.create_child("ProgressText");
    Stretched(count);
    card.progressText = &count.add_component<engine::ui::Text>();

    engine::Node& reward = node.create_child("Reward");
    Anchored(reward, {1.0f, 1.0f}, {170.0f, 64.0f}, {-40.0f, -30.0f});
    card.reward = &reward.add_component<engine::ui::Text>("", panel_look::kWood);

    engine::Node& button = node.create_child("Claim");
    Anchored(button, {1.0f, 0.0f}, {220.0f, 96.0f}, {-24.0f, 28.0f});
    // The first sprite is GoalCard's own `disableButton` default, since `card` is still local here
    // and no caller has changed it.
    card.buttonImage = &button.add_component<engine::ui::Image>(card.disableButton);
    button.add_component<engine::ui::Button>();
    button.add_component<ClickAction>(std::move(claim));
    engine::Node& label = button.create_child("Label");
    auto& labelRect = Stretched(label);
    // The insets leave the label 220 - 52 = 168 by 96 - 40 = 56, set slightly above the middle
    // because the bottom inset is larger than the top one.
    labelRect.set_offset_min({26.0f, 22.0f});
    labelRect.set_offset_max({-26.0f, -18.0f});
    label.add_component<engine::ui::Text>("Claim");
    label.add_component<UpdateTextLanguage>().textId = "Button_Claim";
    card.button = &button;

    // The mark overlaps the claim button's area, so it takes no pointer hits that are meant for
    // the button. It starts inactive and is reached later through `card.tick`.
    engine::Node& tick = node.create_child("Tick");
    Anchored(tick, {1.0f, 0.5f}, {130.0f, 130.0f}, {-70.0f, -10.0f});
    tick.add_component<engine::ui::Image>("icon_tick").set_raycast_target(false);
    tick.set_active(false);
    card.tick = &tick;
    return card;
}

engine::Template AchievementCard() {
    return {"AchievementCard", [](engine::Node& node) {
                // The component comes first because the claim handler needs it. Capturing `ui` by
                // reference binds to the component itself, not to the local name, so the handler
                // works after this function returns, as long as the component stays at its
                // address.
                auto& ui = node.add_component<AchievementUI>();
                ui.card = BuildCard(node, kAchievementTextLeft, [&ui] { ui.ClaimReward(); });
                engine::Node& icon = node.create_child("Icon");
                Anchored(icon, {0.0f, 0.5f}, {170.0f, 170.0f}, {24.0f, 0.0f});
                ui.icon = &icon.add_component<engine::ui::Image>();
                ui.icon->set_raycast_target(false);
            }};
}

// Without a plant the texts start at 40 instead of 210, which makes the title 605 wide instead of
// 435.
engine::Template QuestCard() {
    return {"QuestCard", [](engine::Node& node) {
                auto& ui = node.add_component<QuestUI>();
                ui.card = BuildCard(node, kQuestTextLeft, [&ui] { ui.ClaimReward(); });
            }};
}

// `textId` serves twice: as the text the heading starts with and as the id given to
// UpdateTextLanguage. No offset is passed, so both headings start at the same place.
engine::Node& Heading(engine::Node& list, const std::string& name, const std::string& textId) {
    engine::Node& heading = list.create_child(name);
    Anchored(heading, {0.5f, 1.0f}, {kCardSize.x, kHeadingHeight});
    heading.add_component<engine::ui::Text>(textId, panel_look::kWood);
    heading.add_component<UpdateTextLanguage>().textId = textId;
    return heading;
}

} // namespace

void Build(engine::Node& screen) {
    engine::Node& list = screen.create_child("GoalsList");
    // The menu keeps the address of this rectangle as its viewport. The insets clear the rim at
    // the sides, the title above and the strip of kListBottom below.
    auto& viewport = Stretched(list);
    viewport.set_offset_min({panel_look::kPanelRim, kListBottom});
    viewport.set_offset_max({-panel_look::kPanelRim, -kListTop});
    // A faint wooden wash marks the area that scrolls (and catches the wheel and the drag).
    list.add_component<engine::ui::Image>("", engine::Color{0.42f, 0.24f, 0.1f, 0.06f});
    auto& scroll = list.add_component<engine::ui::ScrollView>();

    // The menu sits on the panel, not on the list, and is wired by address to parts built here.
    // The card templates are only handed over; no card is made in this function.
    auto& menu = screen.add_component<AchievementsMenuUI>();
    menu.viewport = &viewport;
    menu.scrollView = &scroll;
    menu.achievementTemplate = AchievementCard();
    menu.questTemplate = QuestCard();
    engine::Node& questsHeading = Heading(list, "QuestsHeading", "Achievements_Quests");
    engine::Node& quests = list.create_child("Quests");
    Stretched(quests);
    engine::Node& achievementsHeading = Heading(list, "AchievementsHeading", "Achievements_Title");
    engine::Node& achievements = list.create_child("Achievements");
    Stretched(achievements);
    menu.questsContainer = &quests;
    menu.achievementsContainer = &achievements;
    // The order is top to bottom, each heading directly before its container. The headings share
    // one position and the containers both stretch over the list, so nothing here stacks them; a
    // new section must be added to this list in its place.
    menu.sections = {&questsHeading, &quests, &achievementsHeading, &achievements};
}

} // namespace achievements_screen
