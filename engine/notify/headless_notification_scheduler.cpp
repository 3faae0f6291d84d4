// Recording what the game schedules.
#include "engine/notify/headless_notification_scheduler.h"

#include <algorithm>

namespace engine {

// Keeps notifications in a plain list with at most one entry per id: scheduling looks the id up
// first, and cancelling erases by it. Status is worked out from that list, so a cancelled id reads
// the same as one never scheduled.
void HeadlessNotificationScheduler::register_channel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

void HeadlessNotificationScheduler::schedule(const Notification& notification) {
    const auto same = std::find_if(scheduled_.begin(), scheduled_.end(),
                                   [&](const Notification& n) { return n.id == notification.id; });
    // Overwriting in place keeps the order: with ids 1, 2, 3, rescheduling 1 leaves it first.
    if (same != scheduled_.end()) {
        *same = notification;
        return;
    }
    scheduled_.push_back(notification);
}

NotificationStatus HeadlessNotificationScheduler::status(int id) const {
    const bool waiting = std::any_of(scheduled_.begin(), scheduled_.end(),
                                     [id](const Notification& n) { return n.id == id; });
    return waiting ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void HeadlessNotificationScheduler::cancel(int id) {
    std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
}

void HeadlessNotificationScheduler::cancel_all() {
    scheduled_.clear();
}

} // namespace engine
