// Building the plant shop, upgrades, level-up and new plant screens.
#include "game/assembly/item_screens.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/board/item_ui.h"
#include "game/board/level_menu_ui.h"
#include "game/board/shop_items_panel_ui.h"
#include "game/board/unlock_item_menu_ui.h"
#include "game/board/upgrade_ui.h"
#include "game/ui/click_action.h"
#include "game/ui/menu_buttons_controller.h"
#include "game/ui/update_text_language.h"

#include <string>
#include <utility>

namespace item_screens {
namespace {

using panel_look::Anchored;
using panel_look::kWood;
using panel_look::Stretched;

// Where a list starts below the panel's top edge (under the title) and ends above its bottom.
constexpr float kListTop = 330.0f;
constexpr float kListBottom = 110.0f;
// Both kinds of card are 880 units wide. The upgrade card is taller because a data strip, a
// progress bar and the feed row are stacked beside its icon.
constexpr engine::ui::Vec2 kShopCardSize{880.0f, 210.0f};
constexpr engine::ui::Vec2 kUpgradeCardSize{880.0f, 320.0f};
// The gems paid at level 3 x n, indexed by n (entry 0 is never paid).
const std::vector<std::int32_t> kLevelGems = {0,  10, 15, 20, 25, 30, 35, 40,
                                              45, 50, 60, 70, 80, 90, 100};
constexpr engine::Color kGreenInk{0.18f, 0.42f, 0.12f, 1.0f};
constexpr std::string_view kUnlockContinue = "UnlockContinue";

// The text starts empty, and callers keep the returned component to fill it later. Labels that
// begin beside an icon pass `left`; the others keep the alignment a new Text has.
engine::ui::Text& Label(engine::Node& parent, const std::string& name, engine::ui::Vec2 anchor,
                        engine::ui::Vec2 size, engine::ui::Vec2 position,
                        engine::Color color = kWood, bool left = false) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, anchor, size, position);
    auto& text = node.add_component<engine::ui::Text>("", color);
    if (left) {
        text.set_alignment(engine::ui::TextAlignment::Left);
    }
    return text;
}

// The id is written as the text first and then handed to UpdateTextLanguage, so the label holds
// the raw id until something replaces it.
engine::ui::Text& Translated(engine::Node& parent, const std::string& name,
                             const std::string& textId, engine::ui::Vec2 anchor,
                             engine::ui::Vec2 size, engine::ui::Vec2 position,
                             engine::Color color = kWood, bool left = false) {
    engine::ui::Text& text = Label(parent, name, anchor, size, position, color, left);
    text.set_text(textId);
    text.node().add_component<UpdateTextLanguage>().textId = textId;
    return text;
}

// Raycasts are turned off so that a picture lying over a card or a button does not take the
// pointer from it. An empty `sprite` makes a placeholder whose picture is set later through the
// returned image.
engine::ui::Image& Picture(engine::Node& parent, const std::string& name, const std::string& sprite,
                           engine::ui::Vec2 anchor, engine::ui::Vec2 size,
                           engine::ui::Vec2 position = {}) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, anchor, size, position);
    auto& image = node.add_component<engine::ui::Image>(sprite);
    image.set_raycast_target(false);
    return image;
}

// A bar: its back, a fill drawing the value, and the slider that keeps the value.
engine::ui::Image& Bar(engine::Node& parent, const std::string& name, engine::ui::Vec2 anchor,
                       engine::ui::Vec2 size, engine::ui::Vec2 position,
                       engine::ui::Slider*& slider) {
    engine::Node& bar = parent.create_child(name);
    Anchored(bar, anchor, size, position);
    bar.add_component<engine::ui::Image>("progress_back").set_raycast_target(false);
    // The slider comes back through the reference parameter and the fill image as the result.
    // Nothing here links the two, so whoever changes the value has to update both.
    slider = &bar.add_component<engine::ui::Slider>();
    // The bar only displays a value; the player must not be able to drag it.
    slider->set_interactable(false);
    engine::Node& fill = bar.create_child("Fill");
    Stretched(fill);
    auto& image = fill.add_component<engine::ui::Image>("progress_fill");
    // The fill covers the whole bar and is cut horizontally by its amount, so its rectangle never
    // has to be resized. At 0 the bar looks empty.
    image.set_fill(engine::ui::ImageFill::Horizontal);
    image.set_fill_amount(0.0f);
    image.set_raycast_target(false);
    return image;
}

// The area of `screen` under its title that a list scrolls in.
engine::Node& ListArea(engine::Node& screen, const std::string& name) {
    engine::Node& list = screen.create_child(name);
    auto& viewport = Stretched(list);
    // Offsets are measured from the stretched edges, so the upper pair is negative to move
    // inwards. In a panel 1500 units high the list gets 1500 - 330 - 110 = 1060.
    viewport.set_offset_min({panel_look::kPanelRim, kListBottom});
    viewport.set_offset_max({-panel_look::kPanelRim, -kListTop});
    return list;
}

// A dark band under a light text, so that its coloured numbers read on the parchment.
void Strip(engine::Node& parent, const std::string& name, engine::ui::Vec2 anchor,
           engine::ui::Vec2 size, engine::ui::Vec2 position) {
    // Callers create the strip before its label, so that the label is the later sibling and lies
    // over the band.
    engine::Node& strip = parent.create_child(name);
    Anchored(strip, anchor, size, position);
    strip.add_component<engine::ui::Image>("progress_back").set_raycast_target(false);
}

// A wide button at the bottom of a screen, its label inside the rim of its picture.
void ButtonAt(engine::Node& button, engine::ui::Vec2 position) {
    Anchored(button, {0.5f, 0.0f}, {420.0f, 140.0f}, position);
    // A button without a child of this name is only placed. For a label stretched over the button,
    // the offsets leave 420 - 60 = 360 by 140 - 52 = 88 units for the words.
    if (auto* label = button.find_child("Label")) {
        auto& rect = *label->get_component<engine::ui::RectTransform>();
        rect.set_offset_min({30.0f, 28.0f});
        rect.set_offset_max({-30.0f, -24.0f});
    }
}

// The function builds no card itself: it returns a name and a builder, and the builder's local
// references belong to the one card it is run for. The icon, name, earnings and price start blank,
// and ItemUI receives pointers to them.
engine::Template ShopCard() {
    return {"ShopItem", [](engine::Node& node) {
                Anchored(node, {0.5f, 1.0f}, kShopCardSize);
                node.add_component<engine::ui::Image>("card_background");
                auto& ui = node.add_component<ItemUI>();
                ui.icon = &Picture(node, "Icon", "", {0.0f, 0.5f}, {170.0f, 170.0f}, {30.0f, 0.0f});
                ui.itemName = &Label(node, "Name", {0.0f, 1.0f}, {350.0f, 70.0f}, {220.0f, -36.0f},
                                     kWood, true);
                // The strip spans 208 to 578 across the card and its text 220 to 566, which leaves
                // 12 units of band at each end. The buy button begins at 880 - 30 - 260 = 590,
                // just clear of it.
                Strip(node, "EarningsStrip", {0.0f, 0.0f}, {370.0f, 60.0f}, {208.0f, 38.0f});
                ui.goldEarnings = &Label(node, "Earnings", {0.0f, 0.0f}, {346.0f, 48.0f},
                                         {220.0f, 44.0f}, engine::Color::white(), true);

                engine::Node& buy = node.create_child("Buy");
                Anchored(buy, {1.0f, 0.5f}, {260.0f, 120.0f}, {-30.0f, 0.0f});
                // The button first wears the component's disabled picture, so a card not yet
                // filled in does not look affordable.
                ui.buttonImage = &buy.add_component<engine::ui::Image>(ui.disabledColor);
                buy.add_component<engine::ui::Button>();
                // The action captures the card's component by reference. This holds because the
                // button is a child of the node that owns the component.
                buy.add_component<ClickAction>([&ui] { ui.BuyItem(); });
                ui.goldPrice = &Label(buy, "Price", {0.5f, 0.5f}, {206.0f, 56.0f}, {0.0f, 4.0f},
                                      engine::Color::white());
            }};
}

// The icon, data line and progress bar sit on the card itself and serve both states. What differs
// between levelling and maxed is kept in two child panels, so a state is switched by activating
// one panel and deactivating the other.
engine::Template UpgradeCard() {
    return {"UpgradeCard", [](engine::Node& node) {
                Anchored(node, {0.5f, 1.0f}, kUpgradeCardSize);
                node.add_component<engine::ui::Image>("card_background");
                auto& ui = node.add_component<UpgradeUI>();
                ui.icon = &Picture(node, "Icon", "", {0.0f, 0.5f}, {170.0f, 170.0f}, {30.0f, 0.0f});
                Strip(node, "DataStrip", {0.0f, 1.0f}, {630.0f, 54.0f}, {208.0f, -88.0f});
                ui.data = &Label(node, "Data", {0.0f, 1.0f}, {600.0f, 44.0f}, {220.0f, -93.0f},
                                 engine::Color::white(), true);
                // Bar fills in `amountSlider` while its result goes to `amountFill`, so UpgradeUI
                // holds both halves of the bar. The amount text starts at 220 + 400 + 20 = 640,
                // right after it.
                ui.amountFill = &Bar(node, "Progress", {0.0f, 1.0f}, {400.0f, 44.0f},
                                     {220.0f, -150.0f}, ui.amountSlider);
                ui.amount =
                    &Label(node, "Amount", {0.0f, 1.0f}, {200.0f, 44.0f}, {640.0f, -150.0f}, kWood);

                // While it levels: the plants it asks for, how many stand on the board, the
                // feed button and the upgrade's symbol.
                engine::Node& levelling = node.create_child("InfoPanel");
                // Stretched over the whole card, the panel lets its children use the same corner
                // offsets as the parts placed directly on the card.
                Stretched(levelling);
                ui.infoPanel = &levelling;
                ui.title = &Label(levelling, "Title", {0.0f, 1.0f}, {520.0f, 60.0f},
                                  {220.0f, -22.0f}, kWood, true);
                ui.iconUpgrade = &Picture(levelling, "Symbol", "", {1.0f, 1.0f}, {80.0f, 80.0f},
                                          {-30.0f, -4.0f});
                ui.info = &Label(levelling, "Info", {0.0f, 0.0f}, {380.0f, 42.0f}, {220.0f, 74.0f},
                                 kWood, true);
                ui.available = &Label(levelling, "Available", {0.0f, 0.0f}, {380.0f, 42.0f},
                                      {220.0f, 24.0f}, kGreenInk, true);
                engine::Node& feed = levelling.create_child("Feed");
                Anchored(feed, {1.0f, 0.0f}, {230.0f, 96.0f}, {-30.0f, 22.0f});
                // As on the shop card, the button begins with its disabled picture until UpgradeUI
                // changes it.
                ui.upgradeButtonImage = &feed.add_component<engine::ui::Image>(ui.disabledSprite);
                feed.add_component<engine::ui::Button>();
                feed.add_component<ClickAction>([&ui] { ui.AddItem(); });
                Translated(feed, "Label", "Button_Feed", {0.5f, 0.5f}, {180.0f, 56.0f},
                           {0.0f, 4.0f}, engine::Color::white());

                // When maxed: the title beside the large symbol and the done mark.
                engine::Node& completed = node.create_child("CompletedPanel");
                Stretched(completed);
                ui.completedPanel = &completed;
                ui.titleCompleted = &Label(completed, "TitleCompleted", {0.0f, 1.0f},
                                           {520.0f, 60.0f}, {220.0f, -22.0f}, kWood, true);

                // Measured from the card's right edge, the symbol covers 160 to 270 and the tick
                // 40 to 140, so they stand side by side with 20 units between them.
                ui.iconUpgradeCompleted = &Picture(completed, "SymbolCompleted", "", {1.0f, 0.0f},
                                                   {110.0f, 110.0f}, {-160.0f, 24.0f});
                Picture(completed, "Tick", "icon_tick", {1.0f, 0.0f}, {100.0f, 100.0f},
                        {-40.0f, 28.0f});
                // A new card starts in the levelling state. Both panels put a title in the same
                // place, so they must not be active together.
                completed.set_active(false);
            }};
}

// A reward of the level screen: its picture over its text.
engine::Node& RewardSlot(engine::Node& parent, const std::string& name, const std::string& picture,
                         engine::ui::Text*& text) {
    engine::Node& slot = parent.create_child(name);
    // Every slot is created at this same point, so the three reward slots lie on top of each other
    // until they are moved or hidden.
    Anchored(slot, {0.5f, 0.5f}, {300.0f, 330.0f}, {0.0f, -260.0f});
    slot.add_component<engine::ui::Image>("card_background").set_raycast_target(false);
    Picture(slot, "Picture", picture, {0.5f, 1.0f}, {170.0f, 170.0f}, {0.0f, -30.0f});
    // The text is handed back through the reference parameter, set before the function returns, so
    // a caller can use it on its next line.
    text = &Label(slot, "Text", {0.5f, 0.0f}, {270.0f, 100.0f}, {0.0f, 24.0f});
    return slot;
}

// Makes two bursts, one on each side of `at`, and returns the left one first. With `at` (0, 420)
// and `apart` 260 they are centred at x -260 and 260. Both nodes carry the same name, so they are
// to be reached through the returned pointers and not by a name lookup.
std::vector<engine::Node*> Bursts(engine::Node& parent, engine::ui::Vec2 at, float apart) {
    std::vector<engine::Node*> bursts;
    for (const float side : {-1.0f, 1.0f}) {
        engine::Node& burst = parent.create_child("Particles");
        Anchored(burst, {0.5f, 0.5f}, {280.0f, 280.0f}, {at.x + side * apart, at.y});
        burst.add_component<engine::ui::Image>("reward_particles").set_raycast_target(false);
        burst.add_component<engine::Animator>(panel_look::Controller("RewardParticles"));
        // Hidden from the start, so that no burst shows before the menu activates it.
        burst.set_active(false);
        bursts.push_back(&burst);
    }
    return bursts;
}

} // namespace

void BuildShopScreen(engine::Node& screen) {
    engine::Node& list = ListArea(screen, "ShopList");
    // A nearly transparent face over the whole list. Its raycasts stay as they are, unlike those
    // of Picture, so the pointer can also land on the gaps between cards.
    list.add_component<engine::ui::Image>("", engine::Color{0.42f, 0.24f, 0.1f, 0.06f});
    auto& scroll = list.add_component<engine::ui::ScrollView>();
    auto& menu = screen.add_component<ShopItemsPanelUI>();
    // The menu gets the template and not finished cards; this function creates none. The container
    // and the viewport are the same node, the list.
    menu.cardTemplate = ShopCard();
    menu.container = &list;
    menu.viewport = list.get_component<engine::ui::RectTransform>();
    menu.scrollView = &scroll;
}

void BuildUpgradesScreen(engine::Node& screen) {
    Translated(screen, "UpgradesInfo", "Upgrades_Info", {0.5f, 1.0f}, {880.0f, 100.0f},
               {0.0f, -330.0f});
    engine::Node& cards = screen.create_child("UpgradeCards");
    // The container has width but no height: cards are anchored to its top centre and hang down
    // from there. It starts 440 units below the top, 10 under the info text, which ends at 330 +
    // 100 = 430.
    Anchored(cards, {0.5f, 1.0f}, {kUpgradeCardSize.x, 0.0f}, {0.0f, -440.0f});
    auto& menu = screen.add_component<UpgradesMenuUI>();
    menu.cardTemplate = UpgradeCard();
    menu.container = &cards;
}

void BuildLevelScreen(engine::Node& screen, engine::Node* close,
                      std::function<bool()> backKeyPressed) {
    // A null `close` is accepted and means the frame has no button to hide.
    if (close != nullptr) {
        close->set_active(false);
    }
    engine::Node& content = screen.create_child("LevelContent");
    Stretched(content);
    auto& menu = content.add_component<LevelMenuUI>();
    content.add_component<engine::Animator>(panel_look::Controller("LevelScreen"));
    // The table is indexed by a third of the level: level 6 is entry 2 and pays 15 gems, and the
    // last entry, 14, stands for level 45 with 100.
    menu.rewards = kLevelGems;
    menu.backKeyPressed = std::move(backKeyPressed);

    Picture(content, "LevelBadge", "xp_symbol", {0.5f, 0.5f}, {340.0f, 340.0f}, {0.0f, 420.0f});
    menu.level = &Label(content, "LevelNumber", {0.5f, 0.5f}, {220.0f, 150.0f}, {0.0f, 420.0f},
                        engine::Color::white());
    // The bursts share the badge's height, so they flank it at 260 units to each side.
    menu.particles = Bursts(content, {0.0f, 420.0f}, 260.0f);
    menu.nextReward = &Label(content, "NextReward", {0.5f, 0.5f}, {880.0f, 80.0f}, {0.0f, 170.0f});
    menu.nextReward->set_inline_icon("icon_gem");
    Translated(content, "RewardsHeading", "Level_Rewards", {0.5f, 0.5f}, {600.0f, 80.0f},
               {0.0f, 30.0f});
    menu.gemsPanel = &RewardSlot(content, "GemsPanel", "reward_gems", menu.gemsReward);
    // This relies on the RewardSlot call above having set `gemsReward`; it cannot be moved before
    // it.
    menu.gemsReward->set_inline_icon("icon_gem");
    menu.goldPanel = &RewardSlot(content, "GoldPanel", "icon_gold", menu.goldReward);
    // The text of this slot is fixed, so its pointer stays local and the menu is given only the
    // panel.
    engine::ui::Text* spaceText = nullptr;
    menu.spacePanel = &RewardSlot(content, "SpacePanel", "cell", spaceText);
    spaceText->set_text("+1");
    // Too long for a slot: the new cell's words run under the whole row.
    menu.spaceCaption = &Translated(content, "SpaceCaption", "Level_NewCell", {0.5f, 0.5f},
                                    {880.0f, 70.0f}, {0.0f, -480.0f})
                             .node();

    // The button goes through the menu's own Close instead of hiding the panel directly, because
    // closing this screen also pays the reward.
    engine::Node& button =
        panel_look::AddButton(content, std::string(LevelMenuUI::kCloseButton), "button_green",
                              "Button_Continue", [&menu] { menu.Close(); });
    ButtonAt(button, {0.0f, 260.0f});
}

void BuildUnlockScreen(engine::Node& screen) {
    engine::Node& content = screen.create_child("UnlockContent");
    Stretched(content);
    auto& menu = content.add_component<UnlockItemMenuUI>();
    content.add_component<engine::Animator>(panel_look::Controller("UnlockScreen"));

    menu.particles = Bursts(content, {0.0f, 330.0f}, 200.0f);
    // The three plants share one row. The middle picture reaches 200 units to each side and the
    // outer ones begin at 330 - 100 = 230, which leaves gaps of 30.
    menu.iconAux =
        &Picture(content, "IconAux", "", {0.5f, 0.5f}, {200.0f, 200.0f}, {-330.0f, 330.0f});
    menu.icon = &Picture(content, "Icon", "", {0.5f, 0.5f}, {400.0f, 400.0f}, {0.0f, 330.0f});
    menu.iconNext =
        &Picture(content, "IconNext", "", {0.5f, 0.5f}, {200.0f, 200.0f}, {330.0f, 330.0f});
    // The next plant waits as a silhouette, to be discovered.
    menu.iconNext->set_color(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    menu.itemName = &Label(content, "ItemName", {0.5f, 0.5f}, {860.0f, 110.0f}, {0.0f, 40.0f});

    // The label spans -410 to -90 and its bar -50 to 390, a gap of 40. The speed row below repeats
    // these columns 110 units lower.
    Translated(content, "EarningsLabel", "Earnings", {0.5f, 0.5f}, {320.0f, 64.0f},
               {-250.0f, -140.0f}, kWood, true);
    menu.earningFill = &Bar(content, "EarningBar", {0.5f, 0.5f}, {440.0f, 60.0f}, {170.0f, -140.0f},
                            menu.earningSlider);
    Translated(content, "SpeedLabel", "Unlock_Speed", {0.5f, 0.5f}, {320.0f, 64.0f},
               {-250.0f, -250.0f}, kWood, true);
    menu.speedFill = &Bar(content, "SpeedBar", {0.5f, 0.5f}, {440.0f, 60.0f}, {170.0f, -250.0f},
                          menu.speedSlider);

    engine::Node& button = panel_look::AddButton(
        content, std::string(kUnlockContinue), "button_green", "Button_Continue", [] {
            // The controller is looked up at the press, not when the screen is built. Without one
            // the press does nothing.
            if (MenuButtonsController* panels = MenuButtonsController::Instance()) {
                panels->HidePanel(UnlockItemMenuUI::kPanel);
            }
        });
    ButtonAt(button, {0.0f, 260.0f});
}

} // namespace item_screens
