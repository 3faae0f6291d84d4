// The game's local notifications: when the game goes to the background or quits, six reminders
// of the gold the garden earns meanwhile (at 6, 16, 20, 24, 28 and 32 hours) and, from merge
// level 9 on, a reminder that the roulette is ready again after midnight; when the game comes
// back (and when it starts) every one of them is cancelled. They go through the engine's
// notification scheduler on one channel under fixed ids, so a second set takes the place of the
// first. Nothing goes through the backend.
#pragma once

#include "engine/notify/notification_scheduler.h"
#include "game/core/coin.h"
#include "game/core/singleton_asset.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class NotificationsManager : public SingletonAsset<NotificationsManager> {
public:
    explicit NotificationsManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // The value is the notification's fixed id on the scheduler.
    enum class NotificationID : int {
        EARNINGSI = 0,
        EARNINGSII = 1,
        EARNINGSIII = 2,
        EARNINGSIV = 3,
        EARNINGSV = 4,
        EARNINGSVI = 5,
        WHEEL = 6,
    };

    static constexpr std::string_view channelId = "VelmoraStudiosChannel";
    static constexpr std::string_view kTitle = "FLORIMBO";
    static constexpr std::string_view kEarningsText = "Notification_Earnings";
    static constexpr std::string_view kWheelText = "Notification_Roullete";
    // The local store's integer set to 1 once notifications were enabled; nothing reads it.
    static constexpr std::string_view kEnabledKey = "YQJW82NCXAL1DS3D";
    // The roulette reminder is for players who reached this merge level.
    static constexpr int kWheelMergeLevel = 9;

    // One earnings reminder: its id, its delay, and how many hours of gold it adds to the
    // reminders' base of 4.8 hours.
    struct Earnings {
        NotificationID id;
        std::int64_t delaySeconds;
        int hours;
    };
    static constexpr std::array<Earnings, 6> kEarnings{{
        {NotificationID::EARNINGSI, 21600, 1},
        {NotificationID::EARNINGSII, 57600, 2},
        {NotificationID::EARNINGSIII, 72000, 3},
        {NotificationID::EARNINGSIV, 86400, 4},
        {NotificationID::EARNINGSV, 100800, 5},
        {NotificationID::EARNINGSVI, 115200, 6},
    }};

    bool isRegistered() const { return isRegistered_; }
    bool firstTimeRegister = true;

    // Schedules one notification `timeToAppear` seconds from now under `ID`.
    void SendNotification(const std::string& title, const std::string& text,
                          std::int64_t timeToAppear, NotificationID ID);
    // Cancels `ID` when it is scheduled or shown.
    void CancelNotification(NotificationID ID);
    // Cancels every scheduled and shown notification of the game.
    void CancelAllNotifications();
    // Schedules the whole set for the board and catalogue as they are now.
    void SendAllNotifications();
    void RegisterChannel();
    // Marks notifications enabled (in the local store too) and registers the channel.
    void EnableNotifications();
    // Closes the current panel.
    void DisableNotifications();
    // Whether the device's notification service can be reached.
    bool NotificationActivatedInSettings() const;
    bool hasNotificationsEnabled() const { return true; }

    // The earnings text for `gold` and the roulette text, with their placeholders filled.
    std::string EarningsText(Coin gold) const;
    std::string WheelText() const;
    // Whole seconds from now to the next local midnight.
    std::int64_t SecondsToMidnight() const;

    void onStart() override;
    void onPause(bool paused) override;
    void onQuit() override;

private:
    engine::NotificationScheduler& Scheduler() const { return engine().notifications(); }
    std::string Text(std::string_view id) const;

    bool isRegistered_ = false;
};
