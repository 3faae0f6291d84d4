// The desktop's notification scheduler. Each reminder is handed to the systemd user instance as
// a timer (`systemd-run --user --on-active=...`) that runs this program with
// `--show-notification TITLE TEXT` at its time, so that it appears also when the game has been
// closed; the timers' unit names are kept in a file of the data folder, so that cancelling
// stops them, also those of an earlier run. Without a systemd user instance the reminders wait
// in the game and are shown while it still runs (minimised included). Either way they reach
// the player through the freedesktop notification service; without a D-Bus session nothing is
// shown. Which of these the desktop offers is said once in the log, in plain words.
//
// The desktop itself is behind `DesktopServices`, so tests never touch the real one.
#pragma once

#include "engine/notify/notification_scheduler.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace sdl {

// What the scheduler asks of the desktop.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Whether a D-Bus session bus (which carries the notification service) can be reached.
    virtual bool has_session_bus() const = 0;
    // Whether a systemd user instance runs, to start programs later.
    virtual bool has_user_manager() const = 0;
    // Runs a program with this argument vector (no shell) and waits for it: its exit status,
    // or -1 when it could not be started.
    virtual int run(const std::vector<std::string>& argv) = 0;
    // Shows a notification now through the notification service; false when it did not.
    virtual bool show(int id, const std::string& title, const std::string& text) = 0;
    // Removes the notification `show` put up under `id`, if it is still shown.
    virtual void close(int id) = 0;
};

class DesktopNotificationScheduler final : public engine::NotificationScheduler {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // `program`: this program's path, which the timers run; `units_file`: where the timers'
    // names are kept between runs.
    DesktopNotificationScheduler(DesktopServices& desktop, engine::Log& log,
                                 std::filesystem::path program, std::filesystem::path units_file,
                                 Now now);

    void register_channel(const engine::NotificationChannel& channel) override;
    void schedule(const engine::Notification& notification) override;
    engine::NotificationStatus status(int id) const override;
    void cancel(int id) override;
    void cancel_all() override;
    bool available() const override { return bus_; }
    void poll() override;

    // The timers started and not stopped, by notification id (this run's and earlier runs').
    const std::map<int, std::string>& units() const { return units_; }
    // The notifications waiting in the game (no systemd user instance).
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        engine::Notification notification;
        std::chrono::system_clock::time_point due;
    };

    void StopUnits(const std::vector<std::string>& names);
    void ReadUnits();
    void WriteUnits() const;

    DesktopServices& desktop_;
    engine::Log& log_;
    std::filesystem::path program_;
    std::filesystem::path unitsFile_;
    Now now_;
    bool bus_ = false;
    bool later_ = false; // a systemd user instance runs
    std::map<int, std::string> units_;
    std::map<int, Waiting> waiting_;
    std::vector<int> shown_;
    std::uint64_t started_ = 0;
};

// The real desktop: libnotify for the notification service, posix_spawn for programs, and the
// session's runtime folder for what runs.
class SystemDesktop final : public DesktopServices {
public:
    SystemDesktop();
    ~SystemDesktop() override;
    SystemDesktop(const SystemDesktop&) = delete;
    SystemDesktop& operator=(const SystemDesktop&) = delete;

    bool has_session_bus() const override;
    bool has_user_manager() const override;
    int run(const std::vector<std::string>& argv) override;
    bool show(int id, const std::string& title, const std::string& text) override;
    void close(int id) override;

private:
    std::map<int, void*> shown_; // NotifyNotification, by id
    bool initialised_ = false;
};

// `florimbo --show-notification TITLE TEXT`, what a timer runs: shows one notification and
// returns the program's exit status.
int show_notification_now(const std::string& title, const std::string& text);

} // namespace sdl
