// The gem shop panel: a card per gem pack in catalogue order with its authored picture, hot
// marker and caption panel; the bundle card of the current offer with what it announces and its
// countdown; nothing but the unavailable note without a catalogue.
#include "game/shop/gems_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assembly/gems_screen.h"
#include "game/core/data_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// A fixed wall time makes the end of an offer, and so the countdown text, the same on every run.
const auto kNoon = std::chrono::sys_days{std::chrono::year(2027) / 1 / 2} + 12h;

// Builds a product as the shop holds it after loading, with the subtype fixed to gems. The
// defaults give a card without caption and without marker.
ShopManager::Item Product(std::string id, std::string itemClass, double quantity,
                          std::string info = "", bool hot = false) {
    ShopManager::Item item;
    item.playfab_id = std::move(id);
    item.itemClass = std::move(itemClass);
    item.payout.quantity = quantity;
    item.payout.subtype = "gems";
    item.info.info = std::move(info);
    item.info.hot = hot;
    return item;
}

// The managers are woken by hand and the catalogue is assigned straight to the shop, so no backend
// takes part. Two clocks are in use: t.clock runs frames, while clock is the wall time that
// decides when an offer ends.
struct GemsPanel : ::testing::Test {
    testing_support::TestEngine t;
    engine::SetWallClock clock{kNoon};
    DataManager store{t.engine};
    ShopManager shop{t.engine};
    // Kept in the fixture so that it serves each Open of a test, including the one that builds the
    // screen a second time.
    engine::Template card = gems_screen::CardTemplate();
    engine::Node* screen = nullptr;
    GemsMenuUI* menu = nullptr;

    GemsPanel() {
        t.engine.set_wall_clock(&clock);
        // The data manager wakes before the shop, and the shop wakes before it starts.
        store.onAwake();
        shop.onAwake();
        shop.onStart();
    }
    // The offer `offer` with `left` to go, as a loaded record sets it.
    void Offer(int offer, std::chrono::seconds left) {
        // The end goes in as text in the invariant format, the form a save record has. That text
        // stops at whole seconds, so the time left should too.
        shop.ApplyRecord(
            {offer, engine::format_general_date_time(engine::to_local_date_time(kNoon + left, {}),
                                                     engine::Culture::invariant())});
    }
    void Open() {
        {
            // The inner block closes the build before the component is looked up and the first
            // frame runs.
            engine::SceneTree::BuildScope build(t.scene().tree());
            screen = &t.scene().create_node("GemsScreen");
            gems_screen::Build(*screen, card);
        }
        menu = screen->get_component<GemsMenuUI>();
        t.clock.run_frames(2);
    }
    engine::Node& Child(engine::Node& parent, std::string_view name) {
        // Searches the whole subtree, not just direct children, so a test can name a label however
        // deep it sits in the card.
        engine::Node* found = parent.find_descendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string TextOf(engine::Node& parent, std::string_view name) {
        return Child(parent, name).get_component<engine::ui::Text>()->text();
    }
    bool Active(engine::Node& parent, std::string_view name) {
        // Reads the node's own switch, which is what the panel sets when it hides a picture, a
        // marker or a caption.
        return Child(parent, name).active_self();
    }
};

// The two products differ in each point under test: the first has a known picture, a marker and a
// caption, the second has none of them and a fractional amount that must be shown unrounded.
TEST_F(GemsPanel, ACardPerPackInCatalogueOrderWithItsPictureMarkerAndCaption) {
    shop.itemsDicctionary = ShopManager::Catalogue{
        {"GemsItem",
         {Product("gems_550", "GemsItem", 550, "+10%", true), Product("odd", "GemsItem", 7.5)}}};
    // An offer with two hours to go rules out an ended one as the reason for the hidden bundle
    // card: what is missing is its class in the catalogue.
    Offer(0, 2h);
    Open();
    // Stops the test on a wrong count, since the next lines index both cards.
    ASSERT_EQ(menu->cards().size(), 2u);
    engine::Node& first = menu->cards()[0]->node();
    engine::Node& second = menu->cards()[1]->node();
    EXPECT_EQ(first.name(), "GemsCard_gems_550");
    EXPECT_EQ(TextOf(first, "GemsAmount"), "<sprite=0>550");
    EXPECT_EQ(Child(first, "GemsPicture").get_component<engine::ui::Image>()->sprite(),
              "gems_pack_medium");
    EXPECT_TRUE(Active(first, "HotMarker"));
    EXPECT_TRUE(Active(first, "OfferPanel"));
    EXPECT_EQ(TextOf(first, "Offer"), "+10%");
    // No authored picture, no marker, and an empty caption hides its panel.
    EXPECT_EQ(TextOf(second, "GemsAmount"), "<sprite=0>7.5");
    EXPECT_FALSE(Active(second, "GemsPicture"));
    EXPECT_FALSE(Active(second, "HotMarker"));
    EXPECT_FALSE(Active(second, "OfferPanel"));
    EXPECT_FALSE(Active(*screen, gems_screen::kUnavailable));
    // No "OfferItem": no bundle card.
    EXPECT_FALSE(Active(*screen, gems_screen::kBundleCard));
}

// Tells apart two kinds of nothing: a catalogue without gem packs gives an empty list and a shop
// that is open, while an absent catalogue brings up the unavailable note.
TEST_F(GemsPanel, WithoutPacksTheListIsEmptyAndWithoutACatalogueTheShopIsUnavailable) {
    shop.itemsDicctionary = ShopManager::Catalogue{{"OfferItem", {}}};
    Open();
    EXPECT_TRUE(menu->cards().empty());
    EXPECT_FALSE(Active(*screen, gems_screen::kUnavailable));

    shop.itemsDicctionary.reset();
    // The old screen is destroyed and given a frame to go before the next Open builds another of
    // the same name.
    screen->destroy();
    t.clock.run_frames(1);
    Open();
    EXPECT_TRUE(menu->cards().empty());
    EXPECT_TRUE(Active(*screen, gems_screen::kUnavailable));
    EXPECT_FALSE(Active(*screen, gems_screen::kBundleCard));
    // Nothing of the shop's is an error (the panel's texts only miss their language manager).
    for (const std::string& line : t.log.texts(engine::LogLevel::Error)) {
        EXPECT_EQ(line, "LanguageManager is missing");
    }
}

TEST_F(GemsPanel, TheBundleCardShowsTheCurrentOfferAndCountsDown) {
    shop.itemsDicctionary =
        ShopManager::Catalogue{{"OfferItem",
                                {Product("bundle_1", "OfferItem", 500, "Best value"),
                                 Product("bundle_2", "OfferItem", 1500)}}};
    // The offer is an index into the products of OfferItem, so 1 picks bundle_2, which announces
    // 72 hours and, having no caption, hides its offer panel.
    Offer(1, 21h + 5min + 9s);
    Open();
    engine::Node& bundle = Child(*screen, gems_screen::kBundleCard);
    EXPECT_TRUE(bundle.active_self());
    EXPECT_EQ(menu->bundleUI->product().playfab_id, "bundle_2");
    EXPECT_EQ(TextOf(bundle, "BundleGems"), "x1500");
    EXPECT_EQ(TextOf(bundle, "BundleHours"), "72 Hours");
    EXPECT_FALSE(Active(bundle, "OfferPanel"));
    EXPECT_EQ(TextOf(bundle, gems_screen::kCountdown), "21:05:09");
    // Only frames are run here; the test leaves its wall clock where it is, and the text still
    // drops by one second.
    t.clock.run_for(1.0);
    EXPECT_EQ(TextOf(bundle, gems_screen::kCountdown), "21:05:08");

    // A new offer refreshes the card.
    clock.advance(22h);
    shop.CheckBundle();
    EXPECT_EQ(menu->bundleUI->product().playfab_id, "bundle_1");
    EXPECT_EQ(TextOf(bundle, "BundleGems"), "x500");
    EXPECT_TRUE(Active(bundle, "OfferPanel"));
    EXPECT_EQ(TextOf(bundle, gems_screen::kCountdown), "22:00:00");
}

TEST(GemsCountdown, HoursMinutesAndSecondsInTwoDigitsAtLeast) {
    EXPECT_EQ(GemsMenuUI::Countdown(21h + 5min + 9s), "21:05:09");
    EXPECT_EQ(GemsMenuUI::Countdown(0s), "00:00:00");
    // Hours are not wrapped into days and may outgrow two digits, while minutes and seconds stay
    // padded: 100 hours and 59 seconds give 100:00:59.
    EXPECT_EQ(GemsMenuUI::Countdown(100h + 59s), "100:00:59");
}

} // namespace
