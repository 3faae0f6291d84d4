// The authored upgrades: the shipped file loads with one upgrade per type and curves that
// matter, and every fault in a file is rejected naming the file, the field and the value.
#include "game/economy/upgrade_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nlohmann::json;
using Type = BonoManager::UpgradeType;

// Loads the real asset rather than a made-up document, so an edit to the shipped numbers that
// breaks the balance bounds below fails here.
TEST(UpgradeTable, TheShippedUpgradesLoadOnePerTypeWithCurvesThatMatter) {
    std::string error;
    const auto upgrades =
        LoadUpgrades(std::filesystem::path(FLORIMBO_ASSETS_DIR) / kUpgradesFile, error);
    // The rest of the test dereferences upgrades, so a failed load has to stop it at once, with
    // the loader's own message.
    ASSERT_TRUE(upgrades) << error;
    // This also guards order[i] in the loop: a fifth upgrade would read past the end of the
    // four-entry array.
    ASSERT_EQ(upgrades->size(), 4u);
    const Type order[] = {Type::Speed, Type::Earning, Type::Offline, Type::Discount};
    for (std::size_t i = 0; i < upgrades->size(); ++i) {
        const BonoManager::Upgrade& upgrade = (*upgrades)[i];
        EXPECT_EQ(upgrade.type, order[i]);
        EXPECT_FALSE(upgrade.title.empty());
        EXPECT_GE(upgrade.LastLevel(), 8) << upgrade.title;
        EXPECT_LE(upgrade.LastLevel(), 12) << upgrade.title;
        // The last multiplier is the strongest effect an upgrade reaches. A discount shrinks a
        // price, so its bound is a ceiling (0.6 or less), while the other three types must at
        // least double.
        const float last = upgrade.multipliers.back();
        if (upgrade.type == Type::Discount) {
            EXPECT_LE(last, 0.6f) << upgrade.title;
        } else {
            EXPECT_GE(last, 2.0f) << upgrade.title;
        }
        // The first level is within a new player's first minutes (plants of level 6 at most).
        EXPECT_LE(upgrade.itemsLevel.front(), 6) << upgrade.title;
        // The file describes the curves only, so progress starts at level 0.
        EXPECT_EQ(upgrade.level, 0);
    }
}

// A valid file; each case breaks one thing.
json Valid() {
    // Builds one upgrade whose amounts and levels are as long as its multipliers, because the
    // parser insists on one entry of each per multiplier. Speed with {1, 1.5, 2} gets {2, 2, 2}
    // and {3, 3, 3}.
    const auto entry = [](const char* type, json multipliers) {
        // Read before the return statement moves multipliers away; asking for the size after that
        // would give empty amounts and levels.
        const std::size_t levels = multipliers.size();
        return json{{"type", type},
                    {"title", std::string(type) + " card"},
                    {"multipliers", std::move(multipliers)},
                    {"itemsAmount", json(std::vector<int>(levels, 2))},
                    {"itemsLevel", json(std::vector<int>(levels, 3))}};
    };
    // The order fixes the indexes used by the tests below: Speed is 0, Earning 1, Offline 2 and
    // Discount 3. Speed and Discount have three multipliers, the other two have two, so an index
    // of 2 into a curve exists only for those first named.
    return json{{"upgrades",
                 {entry("Speed", {1, 1.5, 2}), entry("Earning", {1, 2}), entry("Offline", {1, 1.5}),
                  entry("Discount", {1, 0.8, 0.5})}}};
}

// Parses a document built in memory; the name given to JsonFile serves as the label that error
// messages start with.
TEST(UpgradeTable, AValidFileKeepsItsTablesInAuthoredOrder) {
    std::string error;
    const auto upgrades = ParseUpgrades(engine::JsonFile("upgrades.json", Valid()), error);
    ASSERT_TRUE(upgrades) << error;
    const BonoManager::Upgrade& discount = (*upgrades)[3];
    EXPECT_EQ(discount.title, "Discount card");
    EXPECT_EQ(discount.multipliers, (std::vector<float>{1.0f, 0.8f, 0.5f}));
    EXPECT_EQ(discount.itemsAmount, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(discount.itemsLevel, (std::vector<int>{3, 3, 3}));
    // At level 0 the next factor is entry 1 of {1, 0.8, 0.5}. The exact comparison holds because
    // the table stores floats and the literal is a float too.
    EXPECT_EQ(discount.nextMultiplier(), 0.8f);
}

// Runs a table of single faults through the parser. To add a case, give an edit of the valid
// document and the start of the message it must produce.
TEST(UpgradeTable, EveryFaultNamesTheFileTheFieldAndTheValue) {
    const struct {
        const char* fault;
        // Edits the document in place. std::function lets lambdas of different types sit in one
        // array.
        std::function<void(json&)> apply;
        // Only the start of the expected error, so a case may leave out the tail of a long
        // message.
        const char* message;
    } cases[] = {
        {"not an object", [](json& j) { j = json::array(); }, "upgrades.json: expected an object"},
        {"unknown root field", [](json& j) { j["extra"] = 1; }, "upgrades.json: extra: unknown"},
        {"no upgrades", [](json& j) { j.erase("upgrades"); }, "upgrades.json: upgrades: missing"},
        {"empty list", [](json& j) { j["upgrades"] = json::array(); },
         "upgrades.json: upgrades: expected a non-empty array of upgrades, got []"},
        {"unknown field", [](json& j) { j["upgrades"][1]["colour"] = "red"; },
         "upgrades.json: upgrades[1].colour: unknown field"},
        {"unknown type", [](json& j) { j["upgrades"][0]["type"] = "Sped"; },
         "upgrades.json: upgrades[0].type: expected \"Speed\", \"Earning\", \"Offline\" or "
         "\"Discount\", got \"Sped\""},
        {"empty title", [](json& j) { j["upgrades"][2]["title"] = ""; },
         "upgrades.json: upgrades[2].title: expected a non-empty string, got \"\""},
        {"no multipliers", [](json& j) { j["upgrades"][0].erase("multipliers"); },
         "upgrades.json: upgrades[0].multipliers: missing field"},
        {"first factor", [](json& j) { j["upgrades"][1]["multipliers"][0] = 1.2; },
         "upgrades.json: upgrades[1].multipliers[0]: expected 1 (the factor before any upgrade), "
         "got 1.2"},
        {"factor not a number", [](json& j) { j["upgrades"][0]["multipliers"][1] = "1.5"; },
         "upgrades.json: upgrades[0].multipliers[1]: expected a number above 0, at most 100, "
         "got \"1.5\""},
        {"falling speed", [](json& j) { j["upgrades"][0]["multipliers"][2] = 1.4; },
         "upgrades.json: upgrades[0].multipliers[2]: expected a factor above the level before's, "
         "got 1.4"},
        {"rising discount", [](json& j) { j["upgrades"][3]["multipliers"][1] = 1.1; },
         "upgrades.json: upgrades[3].multipliers[1]: expected a factor below the level before's "
         "(a discount), got 1.1"},
        {"short amounts",
         [](json& j) {
             // Speed has three multipliers, so two amounts are one short. Each value is valid by
             // itself, which leaves the length as the only fault.
             j["upgrades"][0]["itemsAmount"] = {2, 2};
         },
         "upgrades.json: upgrades[0].itemsAmount: expected an array of 3 whole numbers, one per "
         "entry of multipliers, got [2,2]"},
        {"no plants asked", [](json& j) { j["upgrades"][1]["itemsAmount"][1] = 0; },
         "upgrades.json: upgrades[1].itemsAmount[1]: expected a whole number from 1 to 1000, "
         "got 0"},
        {"beyond the catalogue", [](json& j) { j["upgrades"][3]["itemsLevel"][2] = 51; },
         "upgrades.json: upgrades[3].itemsLevel[2]: expected a whole number from 1 to 50, got 51"},
        {"missing levels", [](json& j) { j["upgrades"][2].erase("itemsLevel"); },
         "upgrades.json: upgrades[2].itemsLevel: missing field"},
        {"duplicate type", [](json& j) { j["upgrades"][2]["type"] = "Speed"; },
         "upgrades.json: upgrades[2].type: duplicate of upgrades[0], \"Speed\""},
        {"missing type", [](json& j) { j["upgrades"].erase(1); },
         "upgrades.json: upgrades: missing the upgrade \"Earning\""},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that faults do not pile up and an earlier one cannot mask
        // the one being tested.
        json content = Valid();
        c.apply(content);
        std::string error;
        EXPECT_FALSE(ParseUpgrades(engine::JsonFile("upgrades.json", content), error)) << c.fault;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test:
        // it gives 0 on a match and npos otherwise.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.fault << ": " << error;
    }
}

} // namespace
