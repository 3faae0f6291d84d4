// The local reminders: on pause the six earnings reminders at 6 to 32 hours with the gold the
// board earns meanwhile (a table for gold per second P), their emoji and texts looked up in the
// current language; the roulette reminder from merge level 9 only, due at the next local
// midnight; everything cancelled on resume and at start, also what an earlier run scheduled;
// the channel registered at start.
#include "engine/notify/headless_notification_scheduler.h"
#include "game/core/magnitudes.h"
#include "game/notifications/notifications_manager.h"
#include "game/ui/emoji.h"
#include "game/ui/language_manager.h"
#include "tests/game/board/board_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

LanguageDocument English(const std::string& earnings) {
    return {"English", "<Language><Texts><Text Id=\"Notification_Earnings\" Value=\"" + earnings +
                           "\"/><Text Id=\"Notification_Roullete\" Value=\"*emoji1* Spin "
                           "*emoji2*\"/></Texts></Language>"};
}

struct Reminders : ::testing::Test {
    board_testing::BoardWorld world;
    Magnitudes magnitudes{{"", "K", "M", "B"}};
    // 23:59:30 local, an hour ahead of UTC.
    engine::SetWallClock clock{
        std::chrono::sys_days{std::chrono::year(2024) / 5 / 5} + 22h + 59min + 30s, 60min};
    LanguageManager language{world.t.engine};
    NotificationsManager reminders{world.t.engine};
    engine::HeadlessNotificationScheduler& scheduler = world.t.engine.headless_notifications();

    explicit Reminders(const std::string& earnings = "*emoji1* *gold* gold *emoji2*") {
        world.t.engine.set_wall_clock(&clock);
        language.languagesXML = {English(earnings)};
        language.defaultXML = English(earnings);
        language.systemLanguage = [] { return SystemLanguage::English; };
        language.onAwake();
        language.onStart();
        world.store.onLoadUserData.publish();
        world.Start();
    }
    void StartReminders() { reminders.onStart(); }
    // Two level-1 plants: 10 gold a second.
    void TenGoldASecond() {
        world.Plant({1, 1});
        ASSERT_EQ(world.board->GetGoldPerSecond(), 10.0);
    }
    static std::string Gold(double amount) { return Coin(amount).ToStringShort(); }
};

TEST_F(Reminders, PausingSchedulesTheSixEarningsRemindersWithTheGoldOfTheirHours) {
    StartReminders();
    TenGoldASecond();
    reminders.onPause(true);
    const auto& scheduled = scheduler.scheduled();
    ASSERT_EQ(scheduled.size(), 6u); // merge level 1: no roulette reminder
    struct Row {
        int id;
        std::int64_t delay;
        double gold; // B + H * k, B = 17280 P, H = 3600 P
    };
    const std::vector<Row> rows{{0, 21600, 208800.0}, {1, 57600, 244800.0},  {2, 72000, 280800.0},
                                {3, 86400, 316800.0}, {4, 100800, 352800.0}, {5, 115200, 388800.0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(scheduled[i].id, rows[i].id);
        EXPECT_EQ(scheduled[i].delaySeconds, rows[i].delay);
        EXPECT_EQ(scheduled[i].title, "FLORIMBO");
        EXPECT_EQ(scheduled[i].channel, "VelmoraStudiosChannel");
        EXPECT_EQ(scheduled[i].text, std::string(Emoji::Sun) + " " + Gold(rows[i].gold) + " gold " +
                                         std::string(Emoji::Sunflower));
    }
}

TEST_F(Reminders, AnEmptyBoardStillSendsTheSixShowingNoGold) {
    StartReminders();
    reminders.onPause(true);
    ASSERT_EQ(scheduler.scheduled().size(), 6u);
    EXPECT_NE(scheduler.scheduled()[0].text.find(" 0 gold "), std::string::npos);
}

TEST_F(Reminders, TheRouletteReminderComesFromMergeLevel9AtTheNextLocalMidnight) {
    StartReminders();
    world.items.currMergeLevel = 8;
    reminders.onPause(true);
    EXPECT_EQ(scheduler.status(6), engine::NotificationStatus::Unknown);
    reminders.onPause(false);
    world.items.currMergeLevel = 9;
    reminders.onPause(true);
    ASSERT_EQ(scheduler.scheduled().size(), 7u);
    const engine::Notification& wheel = scheduler.scheduled()[6];
    EXPECT_EQ(wheel.id, 6);
    EXPECT_EQ(wheel.delaySeconds, 30); // 23:59:30 local
    EXPECT_EQ(wheel.text, std::string(Emoji::Seedling) + " Spin " + std::string(Emoji::Sunflower));
}

TEST_F(Reminders, ResumingAndStartingCancelEverythingAndAQuitAfterAPauseReplacesTheSet) {
    // What an earlier run left behind.
    scheduler.schedule({.id = 3, .title = "old", .delaySeconds = 50});
    StartReminders();
    EXPECT_TRUE(scheduler.scheduled().empty());
    ASSERT_EQ(scheduler.channels().size(), 1u);
    EXPECT_EQ(scheduler.channels()[0].id, "VelmoraStudiosChannel");
    EXPECT_EQ(scheduler.channels()[0].importance, 4);
    EXPECT_EQ(scheduler.channels()[0].lockScreenVisibility, 0);

    reminders.onPause(true);
    reminders.onQuit();
    EXPECT_EQ(scheduler.scheduled().size(), 6u);
    reminders.onPause(false);
    EXPECT_TRUE(scheduler.scheduled().empty());
}

struct RemindersWithoutGold : Reminders {
    RemindersWithoutGold() : Reminders("*emoji1* Come back *emoji2*") {}
};

TEST_F(RemindersWithoutGold, ATextWithoutTheGoldPlaceholderKeepsOnlyItsEmojiReplaced) {
    StartReminders();
    reminders.onPause(true);
    EXPECT_EQ(scheduler.scheduled()[0].text,
              std::string(Emoji::Sun) + " Come back " + std::string(Emoji::Sunflower));
}

} // namespace
