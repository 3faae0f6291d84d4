// The authored panel registry: the shipped file holds every panel the code asks for, with the
// two pairs that share a screen; faults name file, field and value; entries find their objects.
#include "game/ui/panel_registry.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/assembly/game_assembly.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

std::optional<PanelRegistry> Parse(const std::string& json, std::string& error) {
    return PanelRegistry::Parse(engine::JsonFile("panels.json", nlohmann::json::parse(json)),
                                error);
}

std::string Entry(std::string_view name, std::string_view object) {
    return R"({"name": ")" + std::string(name) + R"(", "object": ")" + std::string(object) +
           R"("})";
}

// Every required name, then `extra` entries.
std::string Registry(const std::vector<std::string>& extra = {}) {
    std::string panels;
    for (std::string_view name : PanelRegistry::RequiredNames()) {
        panels += (panels.empty() ? "" : ",") + Entry(name, std::string(name) + "Screen");
    }
    for (const std::string& entry : extra) {
        panels += "," + entry;
    }
    return R"({"panels": [)" + panels + "]}";
}

TEST(PanelRegistry, TheShippedRegistryHoldsEveryPanelAndSharesTheTwoPairs) {
    std::string error;
    const auto registry =
        PanelRegistry::Load(GameAssembly::default_assets_dir() / kPanelsFile, error);
    ASSERT_TRUE(registry) << error;
    std::map<std::string, std::string> objects;
    for (const PanelEntry& entry : registry->panels) {
        objects[entry.name] = entry.object;
    }
    EXPECT_EQ(objects.at("Rate"), objects.at("RatePanel"));
    EXPECT_EQ(objects.at("TimeTravel"), objects.at("TimeTravelMenu"));
    EXPECT_NE(objects.at("Rate"), objects.at("TimeTravel"));
    EXPECT_EQ(objects.size(), registry->panels.size());
}

TEST(PanelRegistry, FaultsNameTheFileTheFieldAndTheValue) {
    struct Case {
        std::string json;
        std::string error;
    };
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
        {Registry({Entry("Shop", "Other")}),
         R"(panels.json: panels[16].name: duplicate of panels[9], "Shop")"},
        {R"({"panels": [)" + Entry("Shop", "ShopScreen") + "]}",
         R"(panels.json: panels: missing the panel "Exit", which the game shows or hides)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    EXPECT_TRUE(Parse(Registry({Entry("Extra", "ShopScreen")}), error)) << error;
}

TEST(PanelRegistry, EntriesFindTheirObjectsAndAMissingOneIsLeftOutWithAWarning) {
    testing_support::TestEngine t;
    engine::Node& root = t.scene().create_node("Canvas");
    engine::Node& shop = root.create_child("Screens").create_child("ShopScreen");
    shop.set_active(false);
    const PanelRegistry registry{
        {{"Shop", "ShopScreen"}, {"Gems", "GemsScreen"}, {"Store", "ShopScreen"}}};
    const auto menus = registry.Resolve(root, t.engine.log());
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].type, "Shop");
    EXPECT_EQ(menus[0].menu, &shop);
    EXPECT_EQ(menus[1].type, "Store");
    EXPECT_EQ(menus[1].menu, &shop);
    EXPECT_EQ(t.log.texts(), std::vector<std::string>{
                                 R"(The panel "Gems" has no object "GemsScreen" under "Canvas")"});
}

} // namespace
