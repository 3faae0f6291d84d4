// Building the gem shop panel's contents.
#include "game/assembly/gems_screen.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/shop/gems_menu_ui.h"
#include "game/ui/update_text_language.h"

namespace gems_screen {

namespace {

using panel_look::Anchored;
using panel_look::kWood;

// Sand: the cards on the parchment.
constexpr engine::Color kCardSand{0.93f, 0.84f, 0.64f, 1.0f};
constexpr engine::Color kBundleSand{0.98f, 0.78f, 0.45f, 1.0f};
// Drawn at three quarters opacity, so the test purchase note stays fainter than the solid texts
// around it.
constexpr engine::Color kNoteInk{0.42f, 0.24f, 0.1f, 0.75f};

// The authored pictures of the gem packs and what each bundle announces.
const std::vector<GemsMenuUI::SpriteReference>& PackPictures() {
    // Built on the first call and kept for the rest of the run. The three largest packs, from
    // gems_1200 up, share one picture.
    static const std::vector<GemsMenuUI::SpriteReference> pictures = {
        {"gems_100", "gems_pack_small"},  {"gems_550", "gems_pack_medium"},
        {"gems_1200", "gems_pack_large"}, {"gems_2500", "gems_pack_large"},
        {"gems_6500", "gems_pack_large"},
    };
    return pictures;
}

const std::vector<GemsMenuUI::Oferta>& BundleAnnouncements() {
    static const std::vector<GemsMenuUI::Oferta> bundles = {
        {"bundle_1", 500, 24},
        {"bundle_2", 1500, 72},
    };
    return bundles;
}

// The text starts empty. The caller either keeps the returned component's address for a card or
// menu that writes to it, or attaches a translation to its node, as AddTranslated does.
engine::ui::Text& AddText(engine::Node& parent, const std::string& name, engine::ui::Vec2 anchor,
                          engine::ui::Vec2 size, engine::ui::Vec2 position,
                          engine::Color color = kWood) {
    engine::Node& node = parent.create_child(name);
    Anchored(node, anchor, size, position);
    return node.add_component<engine::ui::Text>("", color);
}

// For fixed wording that follows the language: the text and its UpdateTextLanguage sit on one
// node, and no pointer is handed out because no card script writes to it.
void AddTranslated(engine::Node& parent, const std::string& name, const std::string& textId,
                   engine::ui::Vec2 anchor, engine::ui::Vec2 size, engine::ui::Vec2 position,
                   engine::Color color = kWood) {
    engine::ui::Text& text = AddText(parent, name, anchor, size, position, color);
    text.node().add_component<UpdateTextLanguage>().textId = textId;
}

// The caption ribbon: an orange band with the product's caption on it.
engine::Node& AddCaption(engine::Node& card, engine::ui::Vec2 anchor, engine::ui::Vec2 size,
                         engine::ui::Vec2 position, ShopCardUI& ui) {
    engine::Node& panel = card.create_child("OfferPanel");
    Anchored(panel, anchor, size, position);
    panel.add_component<engine::ui::Image>("button_orange");
    // The label is inset by 24 in width and 16 in height, so a 230 by 80 ribbon holds a 206 by 64
    // text and a 270 by 60 one holds 246 by 44.
    ui.offer = &AddText(panel, "Offer", {0.5f, 0.5f}, {size.x - 24.0f, size.y - 16.0f}, {},
                        engine::Color::white());
    // The card gets the band as well as its text, so both can be reached together through the one
    // node.
    ui.offerPanel = &panel;
    return panel;
}

void AddTestPurchaseNote(engine::Node& card, float width) {
    AddTranslated(card, "TestPurchase", "Gems_TestPurchase", {0.5f, 0.0f}, {width, 44.0f},
                  {0.0f, 16.0f}, kNoteInk);
}

// Fills pointers on two components: the card's own texts and button go to BundleProductUI, while
// the countdown and the finished card go to the menu. The menu must therefore exist before this
// runs.
void BuildBundleCard(engine::Node& screen, GemsMenuUI& menu) {
    engine::Node& card = screen.create_child(std::string(kBundleCard));
    Anchored(card, {0.5f, 1.0f}, {940.0f, 440.0f}, {0.0f, -360.0f});
    card.add_component<engine::ui::Image>("", kBundleSand);
    card.add_component<engine::ui::Button>();
    auto& ui = card.add_component<BundleProductUI>();
    // The button sits on the card itself, which makes the whole card the thing to press. It has to
    // be added before this lookup.
    ui.buyButton = card.get_component<engine::ui::Button>();

    AddTranslated(card, "BundleTitle", "Gems_Offer", {0.5f, 1.0f}, {440.0f, 80.0f}, {0.0f, -20.0f});
    engine::Node& picture = card.create_child("BundlePicture");
    Anchored(picture, {0.0f, 0.5f}, {260.0f, 260.0f}, {40.0f, -10.0f});
    picture.add_component<engine::ui::Image>("reward_bundle");

    ui.gems = &AddText(card, "BundleGems", {0.5f, 0.5f}, {360.0f, 100.0f}, {90.0f, 70.0f});
    ui.timewarp = &AddText(card, "BundleHours", {0.5f, 0.5f}, {360.0f, 70.0f}, {90.0f, -20.0f});
    AddTranslated(card, "BundleEndsIn", "Gems_EndsIn", {0.5f, 0.5f}, {220.0f, 56.0f},
                  {-20.0f, -110.0f});
    // On the same height as the "ends in" caption. The centres, -20 and 210, are 230 apart, which
    // is half of 220 plus half of 240, so the two boxes meet without overlapping; widening either
    // means moving one.
    menu.duration =
        &AddText(card, std::string(kCountdown), {0.5f, 0.5f}, {240.0f, 64.0f}, {210.0f, -110.0f});
    AddCaption(card, {1.0f, 1.0f}, {230.0f, 80.0f}, {-16.0f, -20.0f}, ui);
    AddTestPurchaseNote(card, 500.0f);
    menu.bundleUI = &ui;
}

} // namespace

// Nothing is created here: the function runs for each card instantiated, giving every copy its own
// nodes and pointers. It captures nothing, so the template can be kept for as long as needed.
engine::Template CardTemplate() {
    return {
        "GemsCard", [](engine::Node& card) {
            Anchored(card, {0.5f, 1.0f}, {310.0f, 440.0f});
            card.add_component<engine::ui::Image>("", kCardSand);
            card.add_component<engine::ui::Button>();
            auto& ui = card.add_component<GemsProductUI>();
            ui.buyButton = card.get_component<engine::ui::Button>();

            engine::Node& picture = card.create_child("GemsPicture");
            // The pictures are drawn at the card's natural picture size.
            Anchored(picture, {0.5f, 1.0f}, {192.0f, 192.0f}, {0.0f, -24.0f});
            ui.image = &picture.add_component<engine::ui::Image>();
            ui.gems = &AddText(card, "GemsAmount", {0.5f, 0.0f}, {280.0f, 80.0f}, {0.0f, 66.0f});
            ui.gems->set_inline_icon("icon_gem");
            // Every card gets the marker; the card's component holds its node, so whether it shows
            // is not settled here.
            engine::Node& hot = card.create_child("HotMarker");
            Anchored(hot, {0.0f, 1.0f}, {130.0f, 60.0f}, {-10.0f, 14.0f});
            hot.add_component<engine::ui::Image>("button_red");
            AddTranslated(hot, "HotText", "Gems_Hot", {0.5f, 0.5f}, {110.0f, 44.0f}, {},
                          engine::Color::white());
            ui.hot = &hot;
            // Counted up from the card's bottom edge, the note fills 16 to 60, the amount 66 to
            // 146 and this ribbon 156 to 216. The picture ends at 224, so a taller row would run
            // into its neighbour.
            AddCaption(card, {0.5f, 0.0f}, {270.0f, 60.0f}, {0.0f, 156.0f}, ui);
            AddTestPurchaseNote(card, 290.0f);
        }};
}

// The menu keeps the address of `card`, not a copy, so the template must outlive the screen; a
// temporary must not be passed. GameScene passes a template it holds as a member.
void Build(engine::Node& screen, const engine::Template& card) {
    auto& menu = screen.add_component<GemsMenuUI>();
    menu.spriteReferences = PackPictures();
    menu.bundles = BundleAnnouncements();
    menu.cardTemplate = &card;
    BuildBundleCard(screen, menu);

    // Starts 30 below the bundle card, which hangs from 360 to 800 under the top edge. Its height
    // is zero, so it serves as an origin for the cards and not as a frame around them.
    engine::Node& cards = screen.create_child(std::string(kCards));
    Anchored(cards, {0.5f, 1.0f}, {1000.0f, 0.0f}, {0.0f, -830.0f});
    menu.container = &cards;

    engine::Node& unavailable = screen.create_child(std::string(kUnavailable));
    Anchored(unavailable, {0.5f, 0.5f}, {860.0f, 200.0f}, {0.0f, -100.0f});
    unavailable.add_component<engine::ui::Text>("", kWood);
    unavailable.add_component<UpdateTextLanguage>().textId = "Gems_Unavailable";
    // The message is left active here; the menu holds its node to show or hide it.
    menu.unavailable = &unavailable;
}

} // namespace gems_screen
