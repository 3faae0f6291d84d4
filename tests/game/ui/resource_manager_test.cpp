// Menus and panels built from templates under the root object: replaced, switched off and on
// without being built twice, the exit panel's toggle, the back key, the banner check after each
// change, the error lines, and built objects forgotten when they go with their scene.
#include "game/ui/resource_manager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// A template whose drawing surface sits on a child, as a screen's layout has it.
ResourceManager::ObjectInfo Screen(std::string name, bool showBanner) {
    // Builds the description of a menu or panel: its banner flag, and a template that fills in the
    // node. The Canvas is on the child "Surface" rather than on the node itself, so the manager
    // has to search below the built object to set it up.
    return {showBanner,
            engine::Template{std::move(name), [](engine::Node& node) {
                                 node.create_child("Surface").add_component<engine::ui::Canvas>();
                             }}};
}

// The manager takes its templates, start menu and back key from plain fields and reports through
// signals, which the fixture writes into one list so that order across signals can be checked. The
// fixture does not start the manager, because some tests need a missing root or a different start
// menu first.
struct ResourceManagerTest : ::testing::Test {
    testing_support::TestEngine t;
    ResourceManager resources{t.engine};
    bool backKeyDown = false;
    Strings events;
    engine::Connections listening;

    ResourceManagerTest() {
        // The start menu does not want the banner and "Main" does; of the panels, "Shop" wants it
        // and "Options" does not. The banner tests rest on these four flags.
        resources.startMenu = "Loading";
        resources.menuTemplates = {Screen("Loading", false), Screen("Main", true)};
        resources.panelTemplates = {Screen("Shop", true), Screen("Options", false),
                                    Screen("ExitPanel", false)};
        // Read through `this` on each call, so a test presses or releases the key just by setting
        // `backKeyDown`. The key then counts as pressed in each frame until the flag is reset.
        resources.backKeyPressed = [this] { return backKeyDown; };
        listening += resources.onPanelLoaded.connect([this] { events.push_back("loaded"); });
        listening += resources.onPanelDestroyed.connect([this] { events.push_back("destroyed"); });
        listening += resources.onCookiesShow.connect(
            [this](bool show) { events.push_back(show ? "cookies on" : "cookies off"); });
        listening += resources.onBannerShow.connect(
            [this](bool show) { events.push_back(show ? "banner on" : "banner off"); });
        listening += resources.onPanelShown.connect(
            [this](const std::string& name) { events.push_back("shown " + name); });
    }
    // The destructor's body runs before the members are destroyed, so the scene objects go while
    // the manager, the listeners and `events` are all still alive.
    ~ResourceManagerTest() override { t.engine.scenes().unload_everything(); }

    // The manager finds its root by this name, "Game".
    engine::Node& CreateRoot() { return t.scene().create_node("Game"); }
    // The root must exist before `onStart`, which looks it up and builds the start menu beneath
    // it. The events of that first build are dropped, so a test sees just what it causes itself.
    void Start() {
        CreateRoot();
        resources.onStart();
        events.clear();
    }
    Strings Events() { return std::exchange(events, {}); }
    static const engine::ui::Canvas& Surface(const engine::Node& built) {
        return *built.find_child("Surface")->get_component<engine::ui::Canvas>();
    }
    // Reads the surface the manager noted when it built the panel. The panel must have been built,
    // since the lookup gives null otherwise.
    const engine::ui::Canvas& PanelSurface(std::string_view name) const {
        return *resources.BuiltPanel(name)->panelSurface;
    }
    bool PanelOn(std::string_view name) const { return resources.BuiltPanel(name)->IsOn(); }
};

// The current menu is known by the name of the built object, the template's name with "(Clone)"
// added. "Loading" has its banner flag off, hence "banner off".
TEST_F(ResourceManagerTest, AtStartTheStartMenuIsBuiltUnderTheRootAndDrawnByTheCamera) {
    engine::Node& root = CreateRoot();
    resources.onStart();
    ASSERT_NE(resources.MenuObject(), nullptr);
    EXPECT_EQ(resources.MenuObject()->parent(), &root);
    EXPECT_EQ(resources.GetCurrentMenu(), "Loading(Clone)");
    EXPECT_EQ(resources.GetCurrentPanel(), "");
    const engine::ui::Canvas& surface = Surface(*resources.MenuObject());
    EXPECT_EQ(surface.mode, engine::ui::CanvasMode::Camera);
    EXPECT_FLOAT_EQ(surface.plane_distance, 1.0f);
    EXPECT_EQ(surface.sorting_layer, "UI");
    EXPECT_EQ(Events(), (Strings{"cookies off", "banner off"}));
    EXPECT_TRUE(t.log.lines().empty());
}

// The two faults are reported separately, and the manager stays usable after both.
TEST_F(ResourceManagerTest, MissingRootAndTemplatesAreReportedAndNothingIsBuilt) {
    t.scene();
    // There is no template of this name, so the start menu fails for a second reason besides the
    // missing root.
    resources.startMenu = "Intro";
    resources.onStart();
    EXPECT_EQ(t.log.texts(engine::LogLevel::Error),
              (Strings{"Error: No se ha encontrado el panel (Game)",
                       "Error: El menu cargado no existe (Intro)"}));
    resources.LoadMenu("Main"); // a template, but nowhere to build it
    EXPECT_EQ(resources.MenuObject(), nullptr);
    t.log.clear();

    // The root appears after `onStart`, and the calls below then fail on the template name alone.
    CreateRoot();
    resources.LoadPanel("Nope");
    resources.ManagePanelAlt("Gone");
    // Removes "ExitPanel", the last template, since the exit toggle uses that fixed name.
    resources.panelTemplates.pop_back();
    resources.ManageExitPanel();
    EXPECT_EQ(t.log.texts(engine::LogLevel::Error),
              (Strings{"Error: El panel cargado no existe (Nope)",
                       "Error: El panel cargado no existe (Gone)",
                       "Error: El panel cargado no existe (ExitPanel)"}));
    EXPECT_EQ(resources.PanelObject(), nullptr);
    EXPECT_EQ(resources.GetCurrentPanel(), "");
}

// While a panel from `LoadPanel` exists, its flag decides; otherwise the menu's does. A load
// checks twice: once with the old panel gone, when the menu speaks, and once with the new panel in
// place. For "Options" over "Main" that gives "banner on" and then "banner off".
TEST_F(ResourceManagerTest, TheBannerFollowsTheMenuUnlessALoadedPanelSaysOtherwise) {
    Start();
    resources.LoadMenu("Main");
    EXPECT_EQ(resources.GetCurrentMenu(), "Main(Clone)");
    EXPECT_EQ(Events(), (Strings{"cookies off", "banner on"}));
    // Destroyed objects leave the scene when a frame runs, so the old menu could still be found
    // before this.
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("Loading(Clone)"), nullptr); // the old menu is gone

    resources.LoadPanel("Options");
    EXPECT_EQ(Events(),
              (Strings{"cookies off", "banner on", "loaded", "cookies off", "banner off"}));
    engine::Node* options = resources.PanelObject();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(Surface(*options).sorting_layer, "UI");

    resources.LoadPanel("Shop"); // the previous panel is destroyed first
    EXPECT_EQ(Events(), (Strings{"destroyed", "cookies off", "banner on", "loaded", "cookies off",
                                 "banner on"}));
    // No frame has run since the panel was replaced, so the node still exists and its mark can be
    // read through the old pointer.
    EXPECT_TRUE(options->is_destroy_pending());

    // "Shop" is still loaded and wants the banner, so it stays on although "Loading" does not.
    // Once the panel is destroyed the menu decides and the banner goes off.
    resources.LoadMenu("Loading");
    resources.DestroyPanel();
    EXPECT_EQ(resources.PanelObject(), nullptr);
    EXPECT_EQ(Events(),
              (Strings{"cookies off", "banner on", "destroyed", "cookies off", "banner off"}));
    resources.DestroyPanel(); // nothing to destroy: only the check
    EXPECT_EQ(Events(), (Strings{"cookies off", "banner off"}));
}

// Managed panels are kept apart from the one `LoadPanel` builds. Leaving one switches it off and
// keeps it for the next time, yet listeners are still told "destroyed" and "loaded" as if it had
// been rebuilt; "shown" comes when an existing panel is switched back on.
TEST_F(ResourceManagerTest, ManagedPanelsAreBuiltOnceAndThenSwitchedOffAndOn) {
    Start();
    resources.ManagePanelAlt("Shop");
    // Kept to prove later that the same node comes back.
    const engine::Node* shop = resources.BuiltPanel("Shop")->panel;
    EXPECT_EQ(resources.GetCurrentPanel(), "Shop");
    EXPECT_EQ(PanelSurface("Shop").sorting_layer, "UI");
    // Built this time: no "shown"; the banner check reads only the menu and LoadPanel's panel.
    EXPECT_EQ(Events(), (Strings{"loaded", "cookies off", "banner off"}));

    resources.ManagePanelAlt("Options");
    EXPECT_FALSE(PanelOn("Shop"));
    // A panel that is switched off must also stop taking the pointer, or it could catch clicks
    // meant for what lies under it.
    EXPECT_FALSE(PanelSurface("Shop").receives_pointer);
    EXPECT_TRUE(PanelOn("Options"));
    EXPECT_EQ(Events(), (Strings{"destroyed", "loaded", "cookies off", "banner off"}));

    resources.ManagePanelAlt("Shop");
    EXPECT_EQ(resources.BuiltPanel("Shop")->panel, shop);
    EXPECT_TRUE(PanelOn("Shop"));
    EXPECT_TRUE(PanelSurface("Shop").receives_pointer);
    EXPECT_EQ(Events(),
              (Strings{"destroyed", "loaded", "shown Shop", "cookies off", "banner off"}));
    EXPECT_EQ(resources.Root()->children().size(), 3u); // the menu and two panels

    // Closing announces the end of the panel but runs no banner check, unlike switching to another
    // one.
    resources.ManageClosePanel();
    EXPECT_EQ(resources.GetCurrentPanel(), "");
    EXPECT_EQ(Events(), Strings{"destroyed"});
    resources.ManageClosePanel(); // nothing is shown
    EXPECT_EQ(Events(), Strings{});
}

// The exit panel reports "loaded" when it is first built; switching it off and on afterwards gives
// no event, and no banner check is made at all.
TEST_F(ResourceManagerTest, TheExitPanelTogglesAndTheBackKeyClosesOnlyOtherPanels) {
    Start();
    resources.ManageExitPanel();
    EXPECT_EQ(resources.GetCurrentPanel(), "ExitPanel");
    EXPECT_EQ(Events(), Strings{"loaded"});

    backKeyDown = true;
    t.clock.run_frames(1);
    // The key is down, but the exit panel is the current one, so the frame leaves it open; it is
    // closed by its own toggle.
    resources.onFrame();
    EXPECT_TRUE(PanelOn("ExitPanel"));

    resources.ManageExitPanel();
    EXPECT_FALSE(PanelOn("ExitPanel"));
    EXPECT_EQ(resources.GetCurrentPanel(), "");
    resources.ManageExitPanel();
    EXPECT_TRUE(PanelOn("ExitPanel"));
    EXPECT_EQ(resources.GetCurrentPanel(), "ExitPanel");
    EXPECT_EQ(Events(), Strings{});

    // Makes "Options" the current panel while the key is still down. The events of the switch are
    // dropped so that the next check sees the closing alone.
    resources.ManagePanelAlt("Options");
    Events();
    resources.onFrame();
    EXPECT_FALSE(PanelOn("Options"));
    EXPECT_EQ(resources.GetCurrentPanel(), "");
    EXPECT_EQ(Events(), Strings{"destroyed"});

    backKeyDown = false;
    // The counterpart with the key up: the panel must stay open, which shows that the key closed
    // it before and not the frame itself.
    resources.ManagePanelAlt("Options");
    resources.onFrame();
    EXPECT_TRUE(PanelOn("Options"));
}

// The manager outlives the scene that holds what it built. When that scene is replaced, its root,
// menu and panels must read as null and not as pointers to destroyed nodes.
TEST_F(ResourceManagerTest, ObjectsThatGoWithTheirSceneAreForgottenAndBuiltAgain) {
    // The scene brings its own root each time it is loaded, so the second load provides a new
    // "Game" node.
    t.engine.scenes().register_scene("Game",
                                     [](engine::Scene& scene) { scene.create_node("Game"); });
    t.engine.scenes().load_scene("Game");
    // The requested scene is in place once a frame has run, so the manager is started after it.
    t.clock.run_frames(1);
    resources.onStart();
    resources.ManagePanelAlt("Shop");
    resources.LoadPanel("Options");

    // Loading the same scene again destroys the objects of the first load, among them the menu and
    // both panels.
    t.engine.scenes().load_scene("Game");
    t.clock.run_frames(1);
    EXPECT_EQ(resources.Root(), nullptr);
    EXPECT_EQ(resources.MenuObject(), nullptr);
    EXPECT_EQ(resources.PanelObject(), nullptr);
    EXPECT_EQ(resources.BuiltPanel("Shop"), nullptr);

    // `onStart` is not called again: the manager looks up the new root by itself when it next has
    // to build something.
    resources.ManagePanelAlt("Shop"); // built again under the new scene's root
    ASSERT_NE(resources.BuiltPanel("Shop"), nullptr);
    EXPECT_EQ(resources.BuiltPanel("Shop")->panel->parent(), t.engine.scenes().find("Game"));
}

// The engine merely notes the request, so the test process goes on and can read the flag.
TEST_F(ResourceManagerTest, QuittingAsksTheEngineToStopAfterThisFrame) {
    resources.QuitApplication();
    EXPECT_TRUE(t.engine.quit_requested());
}

} // namespace
