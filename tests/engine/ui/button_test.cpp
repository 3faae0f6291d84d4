// Buttons: clicking, and pressing one by name as automation does.
#include "engine/ui/button.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Sets up a scene whose buttons share one click counter, then checks clicking them directly and
// pressing them by name. A click counts only when the button is interactable, enabled and on a
// node active through all its parents. Pressing by name searches the scene tree, and yields either
// a click or an error text giving the reason.
struct Fixture {
    TestEngine t;
    int clicks = 0;
    // Declared last so that it is destroyed first, before the counter its handlers write to and
    // the engine whose scene owns the buttons.
    Connections connections;

    Button& button(Node& parent, std::string name) {
        Button& made = parent.create_child(std::move(name)).add_component<Button>();
        // The handler captures this, so a Fixture must stay in place while its buttons can be
        // clicked.
        connections += made.on_click.connect([this] { ++clicks; });
        return made;
    }
};

TEST(Button, ClicksOnlyWhenUsable) {
    Fixture f;
    Node& root = f.t.scene().create_node("Root");
    Button& ok = f.button(root, "Ok");
    EXPECT_TRUE(ok.click());
    ok.set_interactable(false);
    EXPECT_FALSE(ok.click());
    ok.set_interactable(true);
    ok.set_enabled(false);
    EXPECT_FALSE(ok.click());
    ok.set_enabled(true);
    // The button's own node stays active; switching off its parent is enough to stop the click.
    root.set_active(false);
    EXPECT_FALSE(ok.click());
    EXPECT_EQ(f.clicks, 1);
}

TEST(Button, PressingByNameSaysWhyItCannot) {
    Fixture f;
    Node& root = f.t.scene().create_node("Root");
    Node& hidden = root.create_child("Hidden");
    hidden.set_active(false);
    f.button(hidden, "Shop");
    f.button(root, "Locked").set_interactable(false);
    // Two buttons share this name. The error speaks of the active but locked one, not of this one
    // under the hidden node.
    f.button(hidden, "Locked");
    f.button(hidden, "Gone");
    root.create_child("Label"); // a node of that name without a button

    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"Shop", "the button \"Shop\" is not active"},
        {"Locked", "the button \"Locked\" is not interactable"},
        {"Gone", "the button \"Gone\" is not active"},
        {"Label", "no button named \"Label\""},
        {"Missing", "no button named \"Missing\""},
    };
    for (const Case& c : cases) {
        const ButtonPress press = press_button(f.t.engine.scenes(), c.name);
        EXPECT_FALSE(press) << c.name;
        EXPECT_EQ(press.error, c.error);
    }
    EXPECT_EQ(f.clicks, 0);
}

TEST(Button, PressingByNameClicksTheFirstUsableOne) {
    Fixture f;
    Node& root = f.t.scene().create_node("Root");
    Node& hidden = root.create_child("Hidden");
    hidden.set_active(false);
    int first = 0;
    int second = 0;
    f.button(hidden, "Buy"); // inactive: skipped
    Button& usable = f.button(root, "Buy");
    Button& later = f.button(root, "Buy");
    auto first_connection = usable.on_click.connect([&] { ++first; });
    auto second_connection = later.on_click.connect([&] { ++second; });
    // A button in the kept scene comes first.
    Node& kept = f.t.scene().create_node("Kept");
    f.t.engine.scenes().keep_across_scenes(kept);
    Button& kept_button = f.button(kept, "Buy");
    int kept_clicks = 0;
    auto kept_connection = kept_button.on_click.connect([&] { ++kept_clicks; });

    EXPECT_TRUE(press_button(f.t.engine.scenes(), "Buy"));
    EXPECT_EQ(kept_clicks, 1);
    // With the kept button locked, the search goes on to the next usable one instead of reporting
    // an error.
    kept_button.set_interactable(false);
    EXPECT_TRUE(press_button(f.t.engine.scenes(), "Buy"));
    // One, not two: the first press went to the kept button.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(press_button(f.t.engine.scenes(), "Buy").error, "");
}

} // namespace
} // namespace engine::ui
