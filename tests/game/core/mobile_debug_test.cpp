// The on-screen log console: numbering, colours, diagnostics, clearing and the absent console.
#include "game/core/mobile_debug.h"

#include "tests/support/test_console.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Console;
using testing_support::TestEngine;

// Gives the diagnostics a caller with a known name, which the test expects in front of the
// message.
void LoginHelper() {
    MobileDebug::LogDiagnostics("logged in");
}

TEST(MobileDebug, LinesAreNumberedFromZeroAndColouredByLevel) {
    TestEngine t;
    Console console(t.scene());
    ASSERT_TRUE(MobileDebug::canCreate());
    MobileDebug::Log("first");
    MobileDebug::LogWarning("second");
    MobileDebug::LogError("third");
    // The three levels share one counter, so a warning after a plain line gets number 1 and does
    // not start its own count.
    EXPECT_EQ(console.texts(), (std::vector<std::string>{"0. first", "1. second", "2. third"}));
    EXPECT_EQ(console.color(0), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(console.color(1), engine::Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(console.color(2), engine::Color(1, 0, 0, 1));
    // Each line is a copy of the template node "Line", which gives it the "(Clone)" ending.
    EXPECT_EQ(console.content->children()[0]->name(), "Line(Clone)");
}

TEST(MobileDebug, DiagnosticsNameTheCallingMethod) {
    TestEngine t;
    Console console(t.scene());
    LoginHelper();
    // Passing 0 names the logging method itself, where the call without that argument in
    // LoginHelper names its caller.
    MobileDebug::LogErrorDiagnostics("self", 0);
    EXPECT_EQ(console.texts(), (std::vector<std::string>{"0. (LoginHelper) logged in",
                                                         "1. (LogErrorDiagnostics) self"}));
    // The return type, the class and the parameters are cut away. The parameter type holds
    // parentheses of its own, which must not be taken for the start of the list.
    EXPECT_EQ(MobileDebug::MethodName("void VelmoraServer::Login(std::function<void()>)"), "Login");
    // A lambda has no useful name, so the method around it is reported.
    EXPECT_EQ(MobileDebug::MethodName("Shop::Load()::<lambda()>"), "Load");
}

TEST(MobileDebug, ClearingRemovesEveryLineAndNumberingStartsAgain) {
    TestEngine t;
    Console console(t.scene());
    MobileDebug::Log("a");
    MobileDebug::Log("b");
    console.console->Clear();
    MobileDebug::Log("c"); // same frame: the cleared lines no longer count
    EXPECT_EQ(console.texts(), (std::vector<std::string>{"0. c"}));
    MobileDebug::ClearConsole();
    // Cleared lines leave the tree with the frame, so the container is checked for being empty
    // only after one has run.
    t.clock.run_frames(1);
    EXPECT_TRUE(console.content->children().empty());
}

TEST(MobileDebug, EnableOrDisableTogglesTheScrollingView) {
    TestEngine t;
    Console console(t.scene());
    console.console->EnableOrDisable();
    EXPECT_FALSE(console.scroll->active_self());
    // The flag and the view's active state have to change together.
    EXPECT_FALSE(console.console->isActive);
    console.console->EnableOrDisable();
    EXPECT_TRUE(console.scroll->active_self());
}

TEST(MobileDebug, WithoutAConsoleEveryCallDoesNothing) {
    TestEngine t;
    // The static calls below have no console to reach and must return without touching one.
    ASSERT_FALSE(MobileDebug::canCreate());
    MobileDebug::Log("x");
    MobileDebug::LogErrorDiagnostics("x");
    MobileDebug::ClearConsole();

    // A console without its line template cannot make lines. It hides its view and reports itself
    // as inactive, and a later log adds nothing.
    Console incomplete(t.scene(), /*with_template=*/false);
    EXPECT_FALSE(MobileDebug::canCreate());
    EXPECT_FALSE(incomplete.scroll->active_self());
    EXPECT_FALSE(incomplete.console->isActive);
    MobileDebug::Log("x");
    EXPECT_TRUE(incomplete.texts().empty());
}

TEST(MobileDebug, ADestroyedConsoleStopsTakingLines) {
    TestEngine t;
    {
        Console console(t.scene());
        // Destroying an ancestor takes the container and the console with it, so the static
        // look-up has to forget the console as well.
        console.content->parent()->parent()->destroy();
        t.clock.run_frames(1);
    }
    EXPECT_FALSE(MobileDebug::canCreate());
    MobileDebug::Log("after"); // must not reach the destroyed container
}

} // namespace
