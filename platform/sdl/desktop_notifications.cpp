// Scheduling reminders on the desktop: systemd user timers when there is a user instance,
// otherwise in the game; shown through the notification service.
#include "platform/sdl/desktop_notifications.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <utility>

namespace sdl {

namespace {

// Starts the name of each timer unit made here. ReadUnits takes only names that begin with it, so
// an entry naming some other unit is never passed to systemctl.
constexpr const char* kUnitPrefix = "florimbo-reminder-";

} // namespace

// Asks the desktop once for the session bus and the user manager; the answers hold for the life of
// the object and decide the path each reminder takes.
DesktopNotificationScheduler::DesktopNotificationScheduler(DesktopServices& desktop,
                                                           engine::Log& log,
                                                           std::filesystem::path program,
                                                           std::filesystem::path units_file,
                                                           Now now)
    : desktop_(desktop), log_(log), program_(std::move(program)), unitsFile_(std::move(units_file)),
      now_(std::move(now)), bus_(desktop.has_session_bus()), later_(desktop.has_user_manager()) {
    // Loads earlier runs' timers first, even without a bus, so that cancel and schedule can stop
    // them by id.
    ReadUnits();
    if (!bus_) {
        log_.warning("Reminders are off: there is no D-Bus session bus, so the desktop's "
                     "notification service cannot be reached");
    } else if (!later_) {
        log_.warning("Reminders are shown only while the game runs: there is no systemd user "
                     "instance to show them after it has closed");
    }
}

void DesktopNotificationScheduler::register_channel(const engine::NotificationChannel&) {
    // The desktop has no channels: every reminder goes to the one notification service.
}

// Takes one of three paths: without a bus the reminder is dropped, without a user manager it waits
// for poll, otherwise it becomes a systemd timer. A failed start falls back to waiting.
void DesktopNotificationScheduler::schedule(const engine::Notification& notification) {
    if (!bus_) {
        return;
    }
    cancel(notification.id); // a second one under the id takes the place of the first
    // A delay of zero or less becomes one second, so the timer is always set in the future.
    const std::int64_t delay = std::max<std::int64_t>(notification.delaySeconds, 1);
    if (!later_) {
        waiting_[notification.id] = {notification, now_() + std::chrono::seconds(delay)};
        return;
    }
    // Id, clock reading and counter together keep names apart: two reminders with id 7 scheduled
    // within one clock tick still end in different numbers, such as -1 and -2.
    const std::string unit = kUnitPrefix + std::to_string(notification.id) + "-" +
                             std::to_string(now_().time_since_epoch().count()) + "-" +
                             std::to_string(++started_);
    // Title and text travel as separate arguments without a shell, so quotes and spaces in them
    // need no escaping.
    const int status = desktop_.run({"systemd-run", "--user", "--quiet", "--collect",
                                     "--unit=" + unit, "--on-active=" + std::to_string(delay) + "s",
                                     "--timer-property=AccuracySec=1s", program_.string(),
                                     "--show-notification", notification.title, notification.text});
    if (status != 0) {
        log_.warning("The reminder " + std::to_string(notification.id) +
                     " could not be handed to systemd-run (exit status " + std::to_string(status) +
                     "); it is kept in the game instead");
        waiting_[notification.id] = {notification, now_() + std::chrono::seconds(delay)};
        return;
    }
    // Recorded only after systemd-run succeeded, and written out at once so a later run can cancel
    // it.
    units_[notification.id] = unit;
    WriteUnits();
}

// Pending entries are looked at before shown ones. Delivered covers only what poll has shown in
// this run, since shown_ is not kept on disk.
engine::NotificationStatus DesktopNotificationScheduler::status(int id) const {
    if (units_.contains(id) || waiting_.contains(id)) {
        return engine::NotificationStatus::Scheduled;
    }
    const bool shown = std::find(shown_.begin(), shown_.end(), id) != shown_.end();
    return shown ? engine::NotificationStatus::Delivered : engine::NotificationStatus::Unknown;
}

// Clears the id from all three places it can be in; an unknown id changes nothing. The file is
// rewritten only when a timer was removed.
void DesktopNotificationScheduler::cancel(int id) {
    waiting_.erase(id);
    if (const auto unit = units_.find(id); unit != units_.end()) {
        StopUnits({unit->second});
        units_.erase(unit);
        WriteUnits();
    }
    if (const auto shown = std::find(shown_.begin(), shown_.end(), id); shown != shown_.end()) {
        desktop_.close(id);
        shown_.erase(shown);
    }
}

void DesktopNotificationScheduler::cancel_all() {
    waiting_.clear();
    if (!units_.empty()) {
        std::vector<std::string> names;
        for (const auto& [id, unit] : units_) {
            names.push_back(unit);
        }
        // One systemctl call stops the whole list, instead of starting a process per reminder.
        StopUnits(names);
        units_.clear();
        WriteUnits();
    }
    for (const int id : shown_) {
        desktop_.close(id);
    }
    shown_.clear();
}

// Shows what has fallen due among the reminders kept in the game; systemd's timers are not
// touched.
void DesktopNotificationScheduler::poll() {
    if (waiting_.empty()) {
        return;
    }
    const auto now = now_();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.due > now) {
            ++it;
            continue;
        }
        // This refers into the map entry, so the erase has to stay after its last use.
        const engine::Notification& n = it->second.notification;
        if (desktop_.show(n.id, n.title, n.text)) {
            shown_.push_back(n.id);
        } else {
            log_.warning("The reminder " + std::to_string(n.id) +
                         " could not be shown: the notification service did not take it");
        }
        // Erased whether or not it was shown: a refused reminder is not tried again, and its
        // status becomes Unknown.
        it = waiting_.erase(it);
    }
}

// Stops the timer rather than the service of the same name, which is what still has to fire.
void DesktopNotificationScheduler::StopUnits(const std::vector<std::string>& names) {
    std::vector<std::string> argv{"systemctl", "--user", "stop"};
    for (const std::string& name : names) {
        argv.push_back(name + ".timer");
    }
    // A timer that already fired (and was collected) is no longer known: nothing to stop.
    desktop_.run(argv);
}

void DesktopNotificationScheduler::ReadUnits() {
    std::ifstream in(unitsFile_);
    if (!in) {
        return; // none kept yet
    }
    // Parsing without exceptions gives a discarded value for broken text, which then fails the
    // object test below.
    const nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
    const auto units = kept.is_object() ? kept.find("units") : kept.end();
    if (!kept.is_object() || units == kept.end() || !units->is_object()) {
        log_.warning("The reminders file " + unitsFile_.string() +
                     " cannot be read; the timers it named are left to run");
        return;
    }
    for (const auto& [id, unit] : units->items()) {
        const bool ours = unit.is_string() && unit.get<std::string>().starts_with(kUnitPrefix);
        const auto digits = id.find_first_not_of("0123456789");
        // At most eight digits are accepted, so the largest id is 99999999 and std::stoi cannot
        // overflow or throw.
        if (ours && !id.empty() && digits == std::string::npos && id.size() < 9) {
            units_[std::stoi(id)] = unit.get<std::string>();
        }
    }
}

// Rewrites the whole file from units_, in the form {"units":{"7":"florimbo-reminder-7-..."}}, the
// shape ReadUnits expects. Ids become strings because they are JSON keys.
void DesktopNotificationScheduler::WriteUnits() const {
    nlohmann::json units = nlohmann::json::object();
    for (const auto& [id, unit] : units_) {
        units[std::to_string(id)] = unit;
    }
    std::ofstream out(unitsFile_, std::ios::trunc);
    out << nlohmann::json{{"units", units}}.dump() << "\n";
    if (!out) {
        log_.warning("The reminders file " + unitsFile_.string() +
                     " cannot be written; a later start cannot stop these timers");
    }
}

} // namespace sdl
