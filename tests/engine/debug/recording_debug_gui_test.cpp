// The recorded debug window: each frame starts a new list of widgets, widgets are named by their
// whole label, their shown text or their id, and a press or typing acts once, the next time its
// widget is listed.
#include "engine/debug/recording_debug_gui.h"

#include <gtest/gtest.h>

namespace {

using engine::RecordingDebugGui;
using Kind = RecordingDebugGui::Kind;

// A widget answers to three names: for "Add##friend-id" these are the whole label, the "Add"
// before the ## and the "friend-id" after it.
TEST(DebugGuiNames, ALabelIsNamedByItselfItsShownTextOrItsId) {
    EXPECT_EQ(engine::shown_text("Add##friend-id"), "Add");
    EXPECT_EQ(engine::shown_text("Back"), "Back");
    // With nothing before the ##, a label shows no text.
    EXPECT_EQ(engine::shown_text("##amount"), "");
    for (const char* name : {"Add##friend-id", "Add", "friend-id"}) {
        EXPECT_TRUE(engine::names_widget(name, "Add##friend-id")) << name;
    }
    // Matching is exact, so a different case, part of the id, the id with its ## still on, and the
    // empty name all fail.
    for (const char* name : {"add", "friend", "##friend-id", ""}) {
        EXPECT_FALSE(engine::names_widget(name, "Add##friend-id")) << name;
    }
}

TEST(RecordingDebugGui, APressActsOnceOnTheFirstButtonSoNamedAndTypingReplacesTheText) {
    RecordingDebugGui gui;
    gui.begin_frame(1);
    // The press and the typed text are queued before any widget is listed, and stay pending until
    // a widget of that name comes up.
    gui.press("Add");
    gui.type("friend-email", "ben@example.com");
    EXPECT_TRUE(gui.pending());
    EXPECT_TRUE(gui.button("Add##friend-id", false));
    // Both buttons show "Add", so this one would also answer if the first had not used up the
    // press.
    EXPECT_FALSE(gui.button("Add##friend-email", false)) << "the press was taken";
    std::string email = "old";
    EXPECT_TRUE(gui.text_field("Email##friend-email", email, false));
    EXPECT_EQ(email, "ben@example.com");
    EXPECT_FALSE(gui.pending());
    // The recorded field holds the text after typing, not the "old" it was called with.
    EXPECT_EQ(gui.find(Kind::Field, "friend-email")->value, "ben@example.com");

    gui.begin_frame(2);
    EXPECT_TRUE(gui.widgets().empty()) << "a new frame, a new list";
    EXPECT_FALSE(gui.button("Add##friend-id", false));
    gui.label("Hello", true);
    EXPECT_EQ(gui.texts(), (std::vector<std::string>{"Hello"}));
    EXPECT_TRUE(gui.find(Kind::Label, "Hello")->warning);
}

TEST(RecordingDebugGui, TheToolbarTakesAPressOfOneOfItsNamesAndHoverNamesTheLastWidget) {
    RecordingDebugGui gui;
    gui.begin_frame(1);
    EXPECT_EQ(gui.toolbar("api", {"Client", "Server"}, 0), 0);
    gui.press("Server");
    // The current choice passed in is 0, and the press on "Server" turns the result into its
    // index, 1.
    EXPECT_EQ(gui.toolbar("api", {"Client", "Server"}, 0), 1);
    EXPECT_EQ(gui.widgets().back().value, "Server");

    // The hover stays set while widgets are listed, and hovered() answers for the latest one: true
    // after "Search", false after "Back".
    gui.hover("Search");
    gui.button("Search", false);
    EXPECT_TRUE(gui.hovered());
    gui.button("Back", false);
    EXPECT_FALSE(gui.hovered());
}

} // namespace
