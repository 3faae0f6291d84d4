// Panels shown, queued and hidden by name: the sounds, the announcements and their order, the
// queue that shows the last queued panel first, and the back key's two layers.
#include "game/ui/menu_buttons_controller.h"

#include "tests/game/ui/panel_test_scene.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The scene builds the controller, and the test watches it through two logs: `events`, filled by
// the controller's signals, and the clips started on the headless audio. Member order matters:
// `panels` is bound to an object that `scene` creates, so it comes after it, and `listening` is
// last, so it is destroyed first, while `events` and the scene still exist.
struct MenuButtonsControllerTest : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::PanelTestScene scene{
        t, {"Exit", "Shop", "Level", "Unlock", "Options", "Rate", "RatePanel"}};
    MenuButtonsController& panels = *scene.controller;
    Strings events;
    engine::Connections listening;

    // The last entry, "RatePanel", is pointed at the object of "Rate" before the first frame. Its
    // own "RatePanelScreen" node stays in the scene but belongs to no entry, so
    // `scene.Shown("RatePanel")` would tell nothing about the panel.
    MenuButtonsControllerTest() {
        // "Rate" and "RatePanel" name one object, as in the game's registry.
        panels.panels.back().menu = &scene.Object("Rate");
        // The four signals are connected before the frame below, so anything announced while the
        // controller starts would be recorded. The plain and the named signal write different
        // texts, which lets the tests check both their order and the absence of the named one.
        listening += MenuButtonsController::onMenuOpened.connect([this] { Note("opened"); });
        listening += MenuButtonsController::onMenuOpenedInfo.connect(
            [this](const std::string& id) { Note("opened " + id); });
        listening += MenuButtonsController::onMenusClosed.connect([this] { Note("closed"); });
        listening += MenuButtonsController::onMenusClosedInfo.connect(
            [this](const std::string& id) { Note("closed " + id); });
        // Starts the controller, which the scene helper leaves unstarted.
        t.clock.run_frames(1);
    }
    void Note(const std::string& event) { events.push_back(event); }
    // What happened since the last call: the events, then the sounds.
    Strings Events() { return std::exchange(events, {}); }
    // The headless audio keeps the names of all clips started so far. Clearing it after the copy
    // makes the next call report just what was played in between.
    Strings Sounds() {
        Strings sounds = scene.Sounds();
        scene.output.clear();
        return sounds;
    }
};

// "RatePanel" is left out of the list because it shares the object of "Rate".
TEST_F(MenuButtonsControllerTest, TheSceneStartsWithEveryPanelHiddenAndNothingAnnounced) {
    for (const char* name : {"Exit", "Shop", "Level", "Unlock", "Options", "Rate"}) {
        EXPECT_FALSE(scene.Shown(name)) << name;
    }
    EXPECT_FALSE(panels.isSomePanelOpened());
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(Sounds(), Strings{});
    EXPECT_EQ(MenuButtonsController::Instance(), &panels);
}

// The first showing gives one sound and two announcements, the plain one before the named one.
TEST_F(MenuButtonsControllerTest, ShowingPlaysTheOpenSoundThenAnnouncesOnceAndByName) {
    panels.ShowPanel("Shop");
    EXPECT_TRUE(scene.Shown("Shop"));
    EXPECT_TRUE(panels.isPanelOpened("Shop"));
    EXPECT_EQ(Events(), (Strings{"opened", "opened Shop"}));
    EXPECT_EQ(Sounds(), Strings{"OpenPanel"});

    // From here on nothing may be played or announced: a shown panel is not shown again, and
    // empty, wrongly cased and unknown names are ignored by showing, queueing and hiding alike.
    // Hiding a name that is registered but already hidden is different and does announce.
    panels.ShowPanel("Shop"); // already shown
    for (const char* ignored : {"", "shop", "Nope"}) {
        panels.ShowPanel(ignored);
        panels.ShowPanelAndStack(ignored);
        panels.HidePanel(ignored);
        EXPECT_FALSE(panels.isPanelOpened(ignored));
    }
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(Sounds(), Strings{});

    panels.ShowGems(); // not registered in this scene
    EXPECT_EQ(Events(), Strings{});
}

// The queue lets one of its panels be open at a time. "Level" finds the queue free and opens at
// once; "Unlock" has to wait until "Level" is hidden.
TEST_F(MenuButtonsControllerTest, LevelThenUnlockShowsLevelAtOnceAndUnlockWhenLevelCloses) {
    panels.ShowPanelAndStack("Level");
    panels.ShowPanelAndStack("Unlock");
    EXPECT_TRUE(scene.Shown("Level"));
    EXPECT_FALSE(scene.Shown("Unlock"));
    // The open panel is not in this list, which holds the waiting ones; `CurrentQueuedPanel` names
    // the open one.
    EXPECT_EQ(panels.QueuedPanels(), Strings{"Unlock"});
    // A queued panel opens quietly and without its name.
    EXPECT_EQ(Events(), Strings{"opened"});
    EXPECT_EQ(Sounds(), Strings{});

    // Hiding first finishes the announcements for "Level" and then opens "Unlock", so a listener
    // hears the close before the next open. The one sound is the closing one.
    panels.HidePanel("Level");
    EXPECT_FALSE(scene.Shown("Level"));
    EXPECT_TRUE(scene.Shown("Unlock"));
    EXPECT_EQ(panels.CurrentQueuedPanel(), "Unlock");
    EXPECT_EQ(Events(), (Strings{"closed", "closed Level", "opened"}));
    EXPECT_EQ(Sounds(), Strings{"ClosePanel"});

    // With nothing left waiting, the current name goes back to empty and the queue is free again.
    panels.HidePanel("Unlock");
    EXPECT_FALSE(panels.isSomePanelOpened());
    EXPECT_EQ(panels.CurrentQueuedPanel(), "");
}

// "Options" opens at once. "Unlock" is then put in the queue and "Level" in front of it, giving
// Level, Unlock, and the front one is taken at each close. The waiting panels act as a stack, not
// as first come, first served.
TEST_F(MenuButtonsControllerTest, WhileAQueuedPanelIsOpenTheLastQueuedOpensFirst) {
    panels.ShowPanelAndStack("Options");
    panels.ShowPanelAndStack("Unlock");
    panels.ShowPanelAndStack("Level");
    EXPECT_EQ(panels.QueuedPanels(), (Strings{"Level", "Unlock"}));

    panels.HidePanel("Options");
    EXPECT_TRUE(scene.Shown("Level"));
    EXPECT_FALSE(scene.Shown("Unlock"));
    panels.HidePanel("Level");
    EXPECT_TRUE(scene.Shown("Unlock"));
    EXPECT_EQ(panels.QueuedPanels(), Strings{});
}

// Three ways a panel can be in the way of its own request: waiting, open from the queue, and open
// by `ShowPanel`. Without these checks a panel could come up a second time after the player closed
// it.
TEST_F(MenuButtonsControllerTest, QueueingAPanelAlreadyWaitingOrShownChangesNothing) {
    panels.ShowPanel("Shop");
    panels.ShowPanelAndStack("Level");
    panels.ShowPanelAndStack("Unlock");
    Events();
    panels.ShowPanelAndStack("Unlock"); // waiting
    panels.ShowPanelAndStack("Level");  // shown from the queue
    panels.ShowPanelAndStack("Shop");   // shown directly
    EXPECT_EQ(panels.QueuedPanels(), Strings{"Unlock"});
    EXPECT_EQ(Events(), Strings{});
}

// What blocks the queue is an open panel that came from the queue, not just any visible panel, so
// both are on screen together.
TEST_F(MenuButtonsControllerTest, APanelShownDirectlyDoesNotHoldTheQueueBack) {
    panels.ShowPanel("Shop");
    panels.ShowPanelAndStack("Level");
    EXPECT_TRUE(scene.Shown("Shop"));
    EXPECT_TRUE(scene.Shown("Level"));
}

// `HidePanel` does not ask whether the panel is visible. The second half depends on that: after
// `HideAllPanels` the queue still counts "Level" as open, and hiding it by name is what lets
// "Unlock" appear.
TEST_F(MenuButtonsControllerTest, HidingAHiddenPanelStillSoundsAnnouncesAndFreesTheQueue) {
    panels.HidePanel("Shop");
    EXPECT_EQ(Events(), (Strings{"closed", "closed Shop"}));
    EXPECT_EQ(Sounds(), Strings{"ClosePanel"});

    panels.ShowPanelAndStack("Level");
    panels.ShowPanelAndStack("Unlock");
    panels.HideAllPanels(); // silently: "Level" is still the open queued panel
    EXPECT_EQ(panels.CurrentQueuedPanel(), "Level");
    EXPECT_TRUE(panels.isSomePanelOpened()); // "Unlock" waits with nothing shown
    Events();
    Sounds();

    // "Level" is already invisible here, yet it gets the full closing sequence and the next panel
    // opens.
    panels.HidePanel("Level");
    EXPECT_EQ(Events(), (Strings{"closed", "closed Level", "opened"}));
    EXPECT_EQ(Sounds(), Strings{"ClosePanel"});
    EXPECT_TRUE(scene.Shown("Unlock"));
}

// The queue remembers "Rate", but the panel is hidden as "RatePanel". The match has to be made on
// the shared object; comparing names would leave "Level" waiting.
TEST_F(MenuButtonsControllerTest, AQueuedPanelClosedUnderItsOtherNameFreesTheQueue) {
    panels.ShowPanelAndStack("Rate");
    panels.ShowPanelAndStack("Level");
    panels.HidePanel("RatePanel");
    EXPECT_TRUE(scene.Shown("Level"));
}

// With no panel visible the key opens "Exit", and with "Exit" as the sole visible panel it closes
// it, with the same sounds and announcements as a call by name.
TEST_F(MenuButtonsControllerTest, TheBackKeyOnTheBareBoardOpensTheExitPromptAndThenClosesIt) {
    scene.PressBack();
    EXPECT_TRUE(scene.Shown("Exit"));
    EXPECT_EQ(Events(), (Strings{"opened", "opened Exit"}));
    EXPECT_EQ(Sounds(), Strings{"OpenPanel"});

    scene.PressBack();
    EXPECT_FALSE(scene.Shown("Exit"));
    EXPECT_EQ(Events(), (Strings{"closed", "closed Exit"}));

    t.clock.run_frames(3); // no press, nothing happens
    EXPECT_EQ(Events(), Strings{});
}

// The key acts in two situations, nothing visible or "Exit" alone. In the steps below another
// panel is visible, so the controller must do nothing, even with "Exit" open beside it.
TEST_F(MenuButtonsControllerTest, TheBackKeyLeavesOtherScreensToCloseThemselves) {
    panels.ShowPanel("Exit");
    panels.ShowPanel("Shop");
    Events();
    scene.PressBack();
    EXPECT_TRUE(scene.Shown("Exit"));
    EXPECT_TRUE(scene.Shown("Shop"));

    panels.HidePanel("Exit");
    Events();
    scene.PressBack(); // "Shop" alone: its own screen closes it
    EXPECT_TRUE(scene.Shown("Shop"));

    // Both "Rate" and "RatePanel" now point at a visible object. The key must still see a panel in
    // the way and not open the exit prompt over it.
    panels.HidePanel("Shop");
    panels.ShowPanel("Rate"); // one object under two names is one panel
    Events();
    scene.PressBack();
    EXPECT_FALSE(scene.Shown("Exit"));
    EXPECT_EQ(Events(), Strings{});
}

// "Shop" keeps its own active flag when its parent is switched off. The key goes by what is really
// visible, so it finds a bare board and opens "Exit", while `Shown` reads the panel's own flag.
TEST_F(MenuButtonsControllerTest, APanelUnderAHiddenParentIsNotVisibleToTheBackKey) {
    panels.ShowPanel("Shop");
    scene.panelsRoot->set_active(false);
    scene.PressBack();
    EXPECT_TRUE(scene.Shown("Exit")); // shown, though its parent hides it too
}

// The controller that came first stays the instance. The reference `second` refers to a destroyed
// node once the frame has run, so the check looks it up by name instead.
TEST_F(MenuButtonsControllerTest, ASecondControllerRemovesItsOwnObject) {
    engine::Node& second = t.scene().create_node("Second");
    second.add_component<MenuButtonsController>();
    t.clock.run_frames(1);
    EXPECT_EQ(t.engine.scenes().find("Second"), nullptr);
    EXPECT_EQ(MenuButtonsController::Instance(), &panels);
}

} // namespace
