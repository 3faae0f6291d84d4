// The device's local notification scheduler, as the game uses it: register a channel, schedule
// a notification under a fixed id some seconds from now (a second one under the same id takes
// the place of the first), ask for the status of an id, cancel one or all. The back end decides
// how a notification reaches the player; the game checks nothing it returns.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A channel notifications are sent on, with the attributes a phone's scheduler keeps.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;           // 4: high
    int lockScreenVisibility = 1; // 0: private
    bool bypassDoNotDisturb = false;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
};

// One notification: what it shows and how many seconds from now it appears.
struct Notification {
    int id = 0;
    std::string channel = {};
    std::string title = {};
    std::string text = {};
    std::string smallIcon = {};
    std::string largeIcon = {};
    std::int64_t delaySeconds = 0;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    virtual void register_channel(const NotificationChannel& channel) = 0;
    // Schedules `notification` its delay from now, in place of any under the same id.
    virtual void schedule(const Notification& notification) = 0;
    // Whether the id is waiting to appear, has appeared (and is still shown), or neither.
    virtual NotificationStatus status(int id) const = 0;
    // Removes the id, waiting or shown.
    virtual void cancel(int id) = 0;
    // Removes every notification of the game, waiting or shown, this run's and earlier runs'.
    virtual void cancel_all() = 0;
    // Whether the device's notification service can be reached at all.
    virtual bool available() const = 0;
    // Delivers what is due; the engine calls it once per frame. Back ends whose service keeps
    // the time themselves do nothing here.
    virtual void poll() {}
};

} // namespace engine
