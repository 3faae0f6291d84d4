// The desktop's reminders on a stand-in desktop: each reminder handed to a systemd user timer
// that runs the game's --show-notification at its time, the timers' names kept so that a later
// run's cancel stops them, a second reminder under an id stopping the first; without a user
// instance the reminders wait in the game and are shown when due, and cancelling closes them;
// without a session bus nothing is scheduled and the log says why.
#include "platform/sdl/desktop_notifications.h"

#include "engine/core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Stands in for the desktop so that the reminder scheduler can be tested without systemd or a
// session bus. The fake records the commands, the shown texts and the closed ids, and its flags
// choose which services exist. The fixture adds a log capture, a clock moved by hand and a file of
// timer names in a temporary folder. Tests set the flags before Make(), then schedule, poll or
// cancel and read the records.
class FakeDesktop final : public sdl::DesktopServices {
public:
    bool bus = true;
    bool manager = true;
    // The exit status run() reports for a command; anything but 0 stands for a refusal.
    int status = 0;
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> shown;
    std::vector<int> closed;

    bool has_session_bus() const override { return bus; }
    bool has_user_manager() const override { return manager; }
    int run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return status;
    }
    bool show(int, const std::string& title, const std::string& text) override {
        // The id is dropped here, so tests compare shown reminders as "title: text".
        shown.push_back(title + ": " + text);
        return true;
    }
    void close(int id) override { closed.push_back(id); }
};

struct DesktopReminders : ::testing::Test {
    testing_support::TempDir folder{"reminders"};
    engine::Log log;
    // Built from the log, so it must be declared after it.
    testing_support::LogCapture captured{log};
    FakeDesktop desktop;
    // Time stands still for the scheduler until a test moves this value.
    std::chrono::system_clock::time_point now{
        std::chrono::sys_days{std::chrono::year(2024) / 5 / 5}};

    // Each call builds a new scheduler on the same desktop and units.json, which is how a test
    // starts the game again. The clock reads `now` at every call, so a later change reaches a
    // scheduler already made.
    sdl::DesktopNotificationScheduler Make() {
        return sdl::DesktopNotificationScheduler(desktop, log, "/opt/florimbo",
                                                 folder / "units.json", [this] { return now; });
    }
    static engine::Notification Reminder(int id, std::int64_t delay) {
        return {.id = id, .title = "FLORIMBO", .text = "Come back", .delaySeconds = delay};
    }
};

TEST_F(DesktopReminders, EachReminderBecomesAUserTimerThatALaterRunsCancelStops) {
    std::string unit;
    {
        auto scheduler = Make();
        scheduler.schedule(Reminder(0, 21600));
        ASSERT_EQ(desktop.runs.size(), 1u);
        const auto& argv = desktop.runs[0];
        ASSERT_EQ(argv.size(), 11u);
        EXPECT_EQ(argv[0], "systemd-run");
        EXPECT_EQ(argv[1], "--user");
        EXPECT_EQ(argv[5], "--on-active=21600s");
        // The command ends the arguments, with title and text each as an argument of its own.
        EXPECT_EQ(std::vector<std::string>(argv.end() - 4, argv.end()),
                  (std::vector<std::string>{"/opt/florimbo", "--show-notification", "FLORIMBO",
                                            "Come back"}));
        // The name is read back rather than spelled out, so the test does not depend on its form.
        unit = scheduler.units().at(0);
        EXPECT_EQ(argv[4], "--unit=" + unit);
        EXPECT_EQ(scheduler.status(0), engine::NotificationStatus::Scheduled);
    }
    auto later = Make(); // the game started again
    later.cancel_all();
    EXPECT_EQ(desktop.runs.back(),
              (std::vector<std::string>{"systemctl", "--user", "stop", unit + ".timer"}));
    EXPECT_TRUE(later.units().empty());
    EXPECT_TRUE(Make().units().empty()); // and the file says so
}

TEST_F(DesktopReminders, ASecondReminderUnderAnIdStopsTheTimerOfTheFirst) {
    auto scheduler = Make();
    scheduler.schedule(Reminder(2, 100));
    const std::string first = scheduler.units().at(2);
    scheduler.schedule(Reminder(2, 200));
    // Three commands: start the first timer, stop it, start the second.
    ASSERT_EQ(desktop.runs.size(), 3u);
    EXPECT_EQ(desktop.runs[1],
              (std::vector<std::string>{"systemctl", "--user", "stop", first + ".timer"}));
    // The names differ even under one id, so stopping the old timer cannot hit the new one.
    EXPECT_NE(scheduler.units().at(2), first);
}

TEST_F(DesktopReminders, WithoutAUserInstanceRemindersWaitInTheGameAndShowWhenDue) {
    // Set before Make(), because the scheduler logs the missing user instance as it is built.
    desktop.manager = false;
    auto scheduler = Make();
    EXPECT_TRUE(captured.contains("Reminders are shown only while the game runs: there is no "
                                  "systemd user instance to show them after it has closed"));
    scheduler.schedule(Reminder(0, 30));
    scheduler.poll();
    EXPECT_TRUE(desktop.shown.empty());
    // Exactly at its due time, 30 s after scheduling, the reminder counts as due.
    now += 30s;
    scheduler.poll();
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"FLORIMBO: Come back"});
    EXPECT_EQ(scheduler.status(0), engine::NotificationStatus::Delivered);
    EXPECT_TRUE(desktop.runs.empty());
    scheduler.cancel_all();
    // A reminder that was already shown is closed by its id.
    EXPECT_EQ(desktop.closed, std::vector<int>{0});
}

TEST_F(DesktopReminders, ATimerSystemdRefusesIsKeptInTheGame) {
    // The command is still tried, but its failure leaves no timer name and the reminder waits in
    // the game instead.
    desktop.status = 1;
    auto scheduler = Make();
    scheduler.schedule(Reminder(4, 10));
    EXPECT_TRUE(scheduler.units().empty());
    EXPECT_EQ(scheduler.waiting(), 1u);
}

TEST_F(DesktopReminders, WithoutASessionBusNothingIsScheduledAndTheLogSaysWhy) {
    desktop.bus = false;
    auto scheduler = Make();
    scheduler.schedule(Reminder(0, 10));
    EXPECT_FALSE(scheduler.available());
    EXPECT_TRUE(desktop.runs.empty());
    // Unlike the case without a user instance, the reminder is not kept waiting either, as there
    // would be no way to show it.
    EXPECT_EQ(scheduler.waiting(), 0u);
    EXPECT_TRUE(captured.contains("Reminders are off: there is no D-Bus session bus, so the "
                                  "desktop's notification service cannot be reached"));
}

} // namespace
