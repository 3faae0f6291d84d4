// The authored plant catalogue: the shipped file loads and keeps the promises the balance rests
// on, and every kind of fault is rejected with its file, field and value.
#include "game/board/catalogue.h"

#include "game/assembly/game_assembly.h"
#include "game/board/board_scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using nlohmann::json;

std::filesystem::path ShippedFile() {
    return GameAssembly::default_assets_dir() / kItemsFile;
}

json ShippedJson() {
    std::ifstream in(ShippedFile());
    return json::parse(in);
}

TEST(ShippedCatalogue, LoadsFiftyDistinctLevelsWithTheTunedDefaultsAsConstants) {
    std::string error;
    const auto catalogue = LoadCatalogue(ShippedFile(), error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_EQ(catalogue->items.size(), 50u);

    const ItemsManager::TitleData defaults;
    const ItemsCatalogue::Constants& c = catalogue->constants;
    EXPECT_EQ(c.goldEarningBase, defaults.goldEarningBase);
    EXPECT_EQ(c.goldEarningExp, defaults.goldEarningExp);
    EXPECT_EQ(c.goldPriceBaseBase, defaults.goldPriceBaseBase);
    EXPECT_EQ(c.goldPriceBaseExp, defaults.goldPriceBaseExp);
    EXPECT_EQ(c.goldPriceExp, defaults.goldPriceExp);
    EXPECT_EQ(c.goldPriceBaseFirstItem, defaults.goldPriceBaseFirstItem);
    EXPECT_EQ(c.goldPriceExpFirstItem, defaults.goldPriceExpFirstItem);

    std::set<std::string> pictures;
    for (std::size_t i = 0; i < catalogue->items.size(); ++i) {
        const ItemGraphic& graphic = catalogue->items[i].graphic;
        EXPECT_EQ(graphic.sprite, PlantSpriteName(static_cast<int>(i) + 1));
        // No two plants may be drawn alike.
        const PlantPicture& p = graphic.picture;
        pictures.insert(p.family + p.leafShape + p.petalShape + p.pot + p.stemColor + p.leafColor +
                        p.petalColor + p.potColor + std::to_string(p.leaves) +
                        std::to_string(p.petals) + std::to_string(p.fruits));
        if (i > 0) {
            const ItemsCatalogue::Entry& previous = catalogue->items[i - 1];
            EXPECT_GE(graphic.picture.glow, previous.graphic.picture.glow) << graphic.name;
            EXPECT_GE(catalogue->items[i].gemsPrice, previous.gemsPrice) << graphic.name;
        }
    }
    EXPECT_EQ(pictures.size(), 50u);
    EXPECT_EQ(PlantSpriteName(7), "plant_07");
}

// What the shop, the free boxes and the special boxes hand out, at every level the player can
// reach: a level that exists, a shop plant priced in gold, and free boxes close enough to the top
// that a chain of one plant a level from them up to the top fits the board (else the pair that
// would merge finds no cell, and the catalogue ends there for a player without special boxes).
TEST(ShippedCatalogue, TheJumpTablesHandOutExistingLevelsWithinTheBoardsReach) {
    // Two of the grid's cells never open (GameManager::maxHolders).
    constexpr int kOpenCells = board_scene::kCells - 2;
    std::string error;
    const auto catalogue = LoadCatalogue(ShippedFile(), error);
    ASSERT_TRUE(catalogue) << error;
    testing_support::TestEngine t;
    ItemsManager items(t.engine);
    items.SetCatalogue(*catalogue);
    for (int current = 1; current <= 50; ++current) {
        items.currMergeLevel = current;
        const int shop = items.buyJumpMergeLevel();
        EXPECT_GE(shop, 1) << current;
        EXPECT_FALSE(items.getItemInfo(shop)->isGem()) << current;
        for (const auto& table : {items._minFreeJumpMergeLevel, items._maxFreeJumpMergeLevel}) {
            const int free = current - ItemsManager::LevelJumpFor(table, current);
            EXPECT_GE(free, 1) << current;
            EXPECT_LE(free, shop) << current; // a free box never beats the shop
            EXPECT_LE(current - free + 1, kOpenCells) << current;
        }
        EXPECT_LE(items.specialJumpMergeLevel(), std::max(current, 2)) << current;
    }
}

TEST(CatalogueFile, AFileThatIsMissingOrNotJsonIsReported) {
    std::string error;
    EXPECT_FALSE(LoadCatalogue("/nonexistent/items.json", error));
    EXPECT_NE(error.find("/nonexistent/items.json"), std::string::npos) << error;
}

// Each case breaks the shipped file in one place; the message names file, field and value.
TEST(CatalogueFile, EveryFaultNamesTheFileTheFieldAndTheValue) {
    struct Case {
        const char* pointer; // where the fault goes
        json value;          // the value put there; null removes the member
        const char* message;
    };
    const std::vector<Case> cases{
        {"/items/3/delay", 0,
         "items.json: items[3].delay: expected seconds above 0, at most 3600, got 0"},
        {"/items/3/delay", -1.5,
         "items[3].delay: expected seconds above 0, at most 3600, got -1.5"},
        {"/items/0/picture/potColor", "#12345G",
         "items.json: items[0].picture.potColor: expected a colour \"#RRGGBB\", got \"#12345G\""},
        {"/items/0/picture/leafColor", "12345FF", "items[0].picture.leafColor: expected a colour"},
        {"/items/9/picture/family", "fungus",
         "items[9].picture.family: expected one of sprout, herb, flower"},
        {"/items/9/picture/glow", 1.5, "items[9].picture.glow: expected a number from 0 to 1"},
        {"/items/9/picture/petals", 2.5, "items[9].picture.petals: expected a whole number"},
        {"/items/9/picture/stem", nullptr, "items.json: items[9].picture.stem: missing field"},
        {"/items/2/colour", "#FFFFFF", "items.json: items[2].colour: unknown field"},
        {"/items/2/name", "", "items[2].name: expected a non-empty string, got \"\""},
        {"/items/4/name", "Tiny Sprout", "items[4].name: duplicate of items[0], \"Tiny Sprout\""},
        {"/items/4/gemsPrice", 0, "items[4].gemsPrice: expected a whole number of at least 1"},
        {"/items", json::array(), "items.json: items: expected an array of 50 plant levels"},
        {"/constants/goldPriceExp", 1.0,
         "constants.goldPriceExp: expected a number above 1, got 1"},
        {"/constants/goldEarningBase", nullptr, "constants.goldEarningBase: missing field"},
        {"/_buyJumpMergeLevel/2/level", 2,
         "_buyJumpMergeLevel[2].level: expected a level above the previous row's 2, got 2"},
        {"/_minFreeJumpMergeLevel/0/jump", -1, "_minFreeJumpMergeLevel[0].jump: expected a jump"},
        {"/_maxFreeJumpMergeLevel", json::array(), "_maxFreeJumpMergeLevel: expected a non-empty"},
        {"/_specialJumpMergeLevel", "4", "_specialJumpMergeLevel: expected a whole number"},
        {"/extra", 1, "items.json: extra: unknown field"},
    };
    for (const Case& c : cases) {
        json doc = ShippedJson();
        const json::json_pointer where(c.pointer);
        if (c.value.is_null()) {
            doc.at(where.parent_pointer()).erase(where.back());
        } else {
            doc[where] = c.value;
        }
        std::string error;
        EXPECT_FALSE(ParseCatalogue(engine::JsonFile("items.json", doc), error)) << c.pointer;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << "\n" << error;
    }
    // A too-short list says how long it was.
    json doc = ShippedJson();
    doc["items"].erase(49);
    std::string error;
    EXPECT_FALSE(ParseCatalogue(engine::JsonFile("items.json", doc), error));
    EXPECT_NE(error.find("got \"49 entries\""), std::string::npos) << error;
}

} // namespace
