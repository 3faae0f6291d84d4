// The authored panel registry: the shipped file holds every panel the code asks for, with the
// two pairs that share a screen, and titles and back-key rules; faults name file, field and
// value; entries find their objects.
#include "game/ui/panel_registry.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/game_scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// The names a registry under test must hold.
constexpr std::array<std::string_view, 2> kRequired{"Exit", "Shop"};

// The text is parsed as JSON first and would throw if it were not valid JSON, so the cases here
// are about structure and values. The name passed along is just the label that error messages
// begin with; no file is opened.
std::optional<PanelRegistry> Parse(const std::string& json, std::string& error) {
    return PanelRegistry::Parse(engine::JsonFile("panels.json", nlohmann::json::parse(json)),
                                kRequired, error);
}

// The strings are pasted in without escaping, so they must not contain quotes or backslashes.
std::string Entry(std::string_view name, std::string_view object) {
    return R"({"name": ")" + std::string(name) + R"(", "object": ")" + std::string(object) +
           R"("})";
}

// Every required name, then `extra` entries.
std::string Registry(const std::vector<std::string>& extra = {}) {
    // "Exit" lands at index 0 and "Shop" at index 1, so the first extra entry is `panels[2]`, the
    // index the duplicate case expects.
    std::string panels;
    for (std::string_view name : kRequired) {
        panels += (panels.empty() ? "" : ",") + Entry(name, std::string(name) + "Screen");
    }
    for (const std::string& entry : extra) {
        panels += "," + entry;
    }
    return R"({"panels": [)" + panels + "]}";
}

// Reads the real file from the assets folder and checks it against the names the game code uses,
// so a panel renamed on one side alone fails here.
TEST(PanelRegistry, TheShippedRegistryHoldsEveryPanelAndSharesTheTwoPairs) {
    std::string error;
    const auto registry = PanelRegistry::Load(GameAssembly::default_assets_dir() / kPanelsFile,
                                              GameScene::PanelsTheCodeNames(), error);
    ASSERT_TRUE(registry) << error;
    std::map<std::string, PanelEntry> panels;
    for (const PanelEntry& entry : registry->panels) {
        // A repeated name would overwrite the earlier entry and leave the map smaller than the
        // list, which the size comparison further down detects.
        panels[entry.name] = entry;
        EXPECT_FALSE(entry.titleId.empty()) << entry.name;
    }
    // `at` throws for a missing name, which fails the test instead of comparing two default
    // entries.
    EXPECT_EQ(panels.at("Rate").object, panels.at("RatePanel").object);
    EXPECT_EQ(panels.at("TimeTravel").object, panels.at("TimeTravelMenu").object);
    EXPECT_NE(panels.at("Rate").object, panels.at("TimeTravel").object);
    EXPECT_EQ(panels.size(), registry->panels.size());
    // A shared screen closes on the back key under one of its names; the controller itself
    // answers the key on the exit prompt.
    EXPECT_NE(panels.at("Rate").closesOnBackKey, panels.at("RatePanel").closesOnBackKey);
    EXPECT_NE(panels.at("TimeTravel").closesOnBackKey, panels.at("TimeTravelMenu").closesOnBackKey);
    EXPECT_FALSE(panels.at("Exit").closesOnBackKey);
}

// A message gives the path of the field with zero-based indices, as in `panels[0].object`. Faults
// in single entries come before the check for required names: several rows lack "Exit" too, yet
// report the entry's own fault.
TEST(PanelRegistry, FaultsNameTheFileTheFieldAndTheValue) {
    struct Case {
        std::string json;
        std::string error;
    };
    // The duplicate row adds a second "Shop" after the two required entries, so `panels[2]` is the
    // repeat and `panels[1]` the one it repeats. The last row is valid entry by entry and fails
    // just because "Exit" is not there.
    const std::vector<Case> cases{
        {"[]", "panels.json: expected an object, got []"},
        {"{}", "panels.json: panels: missing field"},
        {R"({"panels": [], "extra": 1})", "panels.json: extra: unknown field"},
        {R"({"panels": []})", "panels.json: panels: expected a non-empty array of panels, got []"},
        {R"({"panels": [7]})", "panels.json: panels[0]: expected an object, got 7"},
        {R"({"panels": [{"name": "Shop"}]})", "panels.json: panels[0].object: missing field"},
        {R"({"panels": [{"name": "", "object": "A"}]})",
         R"(panels.json: panels[0].name: expected a non-empty string, got "")"},
        {R"({"panels": [{"name": "Shop", "object": "A", "sound": "x"}]})",
         "panels.json: panels[0].sound: unknown field"},
        {R"({"panels": [{"name": "Shop", "object": "A", "titleId": ""}]})",
         R"(panels.json: panels[0].titleId: expected a non-empty string, got "")"},
        {R"({"panels": [{"name": "Shop", "object": "A", "closesOnBackKey": "yes"}]})",
         R"(panels.json: panels[0].closesOnBackKey: expected true or false, got "yes")"},
        {Registry({Entry("Shop", "Other")}),
         R"(panels.json: panels[2].name: duplicate of panels[1], "Shop")"},
        {R"({"panels": [)" + Entry("Shop", "ShopScreen") + "]}",
         R"(panels.json: panels: missing the panel "Exit", which the game shows or hides)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    // Names have to be unique but objects do not: "Extra" is accepted although nothing requires it
    // and although it shares "ShopScreen" with "Shop".
    const auto registry =
        Parse(Registry({R"({"name": "Extra", "object": "ShopScreen", "titleId": "Shop_Title",
                      "closesOnBackKey": true})"}),
              error);
    ASSERT_TRUE(registry) << error;
    // Without a title id or a back-key rule: the name, untranslated, and left open by the key.
    EXPECT_EQ(registry->panels[0].titleId, "");
    EXPECT_FALSE(registry->panels[0].closesOnBackKey);
    EXPECT_EQ(registry->panels[2].titleId, "Shop_Title");
    EXPECT_TRUE(registry->panels[2].closesOnBackKey);
}

// `Resolve` searches the whole tree under the root, here two levels down, and finds inactive
// objects as well, which matters because panels are normally hidden.
TEST(PanelRegistry, EntriesFindTheirObjectsAndAMissingOneIsLeftOutWithAWarning) {
    testing_support::TestEngine t;
    engine::Node& root = t.scene().create_node("Canvas");
    engine::Node& shop = root.create_child("Screens").create_child("ShopScreen");
    shop.set_active(false);
    // The entry without an object stands in the middle, to show that the ones after it are still
    // resolved. The result keeps the order of the rest, so "Store" moves up to index 1.
    const PanelRegistry registry{
        {{"Shop", "ShopScreen"}, {"Gems", "GemsScreen"}, {"Store", "ShopScreen"}}};
    const auto menus = registry.Resolve(root, t.engine.log());
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].type, "Shop");
    EXPECT_EQ(menus[0].menu, &shop);
    EXPECT_EQ(menus[1].type, "Store");
    EXPECT_EQ(menus[1].menu, &shop);
    // Comparing the full list of texts also proves that the two good entries logged nothing.
    EXPECT_EQ(t.log.texts(), std::vector<std::string>{
                                 R"(The panel "Gems" has no object "GemsScreen" under "Canvas")"});
}

} // namespace
