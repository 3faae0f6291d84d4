// Scheduling and cancelling the reminders.
#include "game/notifications/notifications_manager.h"

#include "engine/storage/local_store.h"
#include "game/board/game_manager.h"
#include "game/board/items_manager.h"
#include "game/ui/emoji.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <chrono>

namespace {

// The reminders' base: 17280 seconds (4.8 hours) of gold.
constexpr double kBaseSeconds = 17280.0;
// Turns the hours of a reminder into seconds, because the gold rate is per second.
constexpr double kHourSeconds = 3600.0;

// Continues behind each inserted piece, so a replacement that contains the placeholder is not
// expanded again. The placeholder must not be empty: an empty one matches at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view by) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + by.size())) {
        text.replace(at, placeholder.size(), by);
    }
}

} // namespace

// The player is back in the game, so reminders left from an earlier session are withdrawn. The
// channel is registered here, ahead of any scheduling, because each notification refers to it by
// id.
void NotificationsManager::onStart() {
    RegisterChannel();
    CancelAllNotifications();
}

// Reminders are meant for the time away: leaving schedules the whole set from the current state,
// and returning removes it.
void NotificationsManager::onPause(bool paused) {
    if (paused) {
        SendAllNotifications();
    } else {
        CancelAllNotifications();
    }
}

// If a pause came just before, this schedules the same ids a second time, with amounts and delays
// worked out anew.
void NotificationsManager::onQuit() {
    SendAllNotifications();
}

void NotificationsManager::RegisterChannel() {
    engine::NotificationChannel channel;
    channel.id = std::string(channelId);
    channel.name = "Velmora Studios Channel";
    channel.description = "Notifications";
    channel.importance = 4;
    channel.lockScreenVisibility = 0;
    Scheduler().register_channel(channel);
}

// The enum value becomes the numeric id, the same one CancelNotification looks up later. The time
// is a delay in seconds counted from now, not a time of day.
void NotificationsManager::SendNotification(const std::string& title, const std::string& text,
                                            std::int64_t timeToAppear, NotificationID ID) {
    engine::Notification notification;
    notification.id = static_cast<int>(ID);
    notification.channel = std::string(channelId);
    notification.title = title;
    notification.text = text;
    notification.smallIcon = "icon_small";
    notification.largeIcon = "icon_large";
    notification.delaySeconds = timeToAppear;
    Scheduler().schedule(notification);
}

void NotificationsManager::CancelNotification(NotificationID ID) {
    const int id = static_cast<int>(ID);
    const engine::NotificationStatus status = Scheduler().status(id);
    // A reminder already delivered is cancelled too, not only one still waiting; for any other
    // status nothing is done.
    if (status == engine::NotificationStatus::Scheduled ||
        status == engine::NotificationStatus::Delivered) {
        Scheduler().cancel(id);
    }
}

void NotificationsManager::CancelAllNotifications() {
    Scheduler().cancel_all();
}

void NotificationsManager::SendAllNotifications() {
    if (const GameManager* board = GameManager::Instance()) {
        // The rate is read once, so all the earnings reminders of one round rest on the same
        // income.
        const Coin perSecond = board->GetGoldPerSecond();
        const Coin base = perSecond * kBaseSeconds;
        const Coin hour = perSecond * kHourSeconds;
        // Each amount is the base plus the entry's hours of income. At 2 gold per second the base
        // is 34560 and an hour is 7200, so an entry with hours 1 announces 41760.
        for (const Earnings& earnings : kEarnings) {
            SendNotification(std::string(kTitle), EarningsText(base + hour * earnings.hours),
                             earnings.delaySeconds, earnings.id);
        }
    }
    const ItemsManager* catalogue = ItemsManager::Instance();
    // Stands apart from the earnings above: a missing board does not hold back the wheel reminder,
    // and a missing catalogue drops only this one.
    if (catalogue != nullptr && catalogue->currMergeLevel >= kWheelMergeLevel) {
        SendNotification(std::string(kTitle), WheelText(), SecondsToMidnight(),
                         NotificationID::WHEEL);
    }
}

std::string NotificationsManager::Text(std::string_view id) const {
    LanguageManager* language = LanguageManager::Instance();
    // Without the language manager the id itself serves as the text, so the reminder still goes
    // out.
    return language != nullptr ? language->GetText(id) : std::string(id);
}

std::string NotificationsManager::EarningsText(Coin gold) const {
    std::string text = Text(kEarningsText); // looked up anew for each reminder
    ReplaceAll(text, "*emoji1*", Emoji::Sun);
    ReplaceAll(text, "*emoji2*", Emoji::Sunflower);
    // Amounts below a thousand have no suffix: the short form's space before it would double
    // the one the text puts after the amount.
    std::string amount = gold.ToStringShort();
    while (!amount.empty() && amount.back() == ' ') {
        amount.pop_back();
    }
    ReplaceAll(text, "*gold*", amount);
    return text;
}

std::string NotificationsManager::WheelText() const {
    std::string text = Text(kWheelText);
    ReplaceAll(text, "*emoji1*", Emoji::Seedling);
    ReplaceAll(text, "*emoji2*", Emoji::Sunflower);
    return text;
}

// Shifts UTC by the local offset before cutting to whole days, so the day ends at the player's
// midnight. At 22:30 UTC with an offset of two hours it is 00:30 locally, which leaves 84600
// seconds. Exactly at midnight the result is 86400, not 0; in the last second of the day it rounds
// down to 0.
std::int64_t NotificationsManager::SecondsToMidnight() const {
    const engine::WallClock& clock = engine().wall_clock();
    const auto local = clock.now_utc() + clock.utc_offset();
    const auto today = std::chrono::floor<std::chrono::days>(local);
    const auto midnight = today + std::chrono::days(1);
    return std::chrono::floor<std::chrono::seconds>(midnight - local).count();
}

void NotificationsManager::EnableNotifications() {
    isRegistered_ = true;
    // The choice is saved only when there is a local store; otherwise it lives just in the member
    // set above.
    if (engine::LocalStore* local = engine().local_store()) {
        local->set_int(kEnabledKey, 1);
    }
    RegisterChannel();
}

void NotificationsManager::DisableNotifications() {
    MenuButtonsController* panels = MenuButtonsController::Instance();
    if (panels != nullptr && !panels->CurrentQueuedPanel().empty()) {
        panels->HidePanel(panels->CurrentQueuedPanel());
    }
}

bool NotificationsManager::NotificationActivatedInSettings() const {
    // The answer comes from the scheduler alone; neither isRegistered_ nor the saved setting is
    // consulted.
    return Scheduler().available();
}
