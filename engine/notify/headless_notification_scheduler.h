// The headless notification scheduler: it shows nothing and records what was scheduled, for
// tests and the automation's `state` document. Nothing is ever delivered, so a notification
// stays scheduled until it is cancelled or replaced.
#pragma once

#include "engine/notify/notification_scheduler.h"

#include <vector>

namespace engine {

class HeadlessNotificationScheduler final : public NotificationScheduler {
public:
    void register_channel(const NotificationChannel& channel) override;
    void schedule(const Notification& notification) override;
    NotificationStatus status(int id) const override;
    void cancel(int id) override;
    void cancel_all() override;
    bool available() const override { return available_; }

    // What waits to appear, in the order first scheduled (a replaced one keeps its place).
    const std::vector<Notification>& scheduled() const { return scheduled_; }
    // Every channel registered, in order (a channel registered again is listed again).
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // A test's device whose notification service cannot be reached.
    void set_available(bool available) { available_ = available; }

private:
    std::vector<Notification> scheduled_;
    std::vector<NotificationChannel> channels_;
    bool available_ = true;
};

} // namespace engine
