// The real desktop behind the notification scheduler: libnotify, posix_spawn and the session's
// runtime folder.
#include "platform/sdl/desktop_notifications.h"

#include <libnotify/notify.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

// Shows desktop notifications through libnotify, runs helper programs and tells from the
// environment and runtime folder whether a session bus and a systemd user manager are there.
// SystemDesktop starts libnotify at its first show and keeps one reference for each id in shown_,
// until close or the destructor drops it. show_notification_now stands apart: it starts libnotify,
// shows one notification and shuts libnotify down in a single call.
extern char** environ;

namespace sdl {

namespace {

constexpr const char* kAppName = "Florimbo";

std::filesystem::path RuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

// The error_code overload makes a folder that cannot be read count as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// On success the caller owns the returned reference and must unref it; on failure nothing is left
// to release.
NotifyNotification* ShowOne(const std::string& title, const std::string& text) {
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), "");
    if (notification == nullptr) {
        return nullptr;
    }
    notify_notification_set_urgency(notification, NOTIFY_URGENCY_NORMAL);
    if (!notify_notification_show(notification, nullptr)) {
        g_object_unref(G_OBJECT(notification));
        return nullptr;
    }
    return notification;
}

} // namespace

SystemDesktop::SystemDesktop() = default;

SystemDesktop::~SystemDesktop() {
    // Unref only drops our references and asks for no closing. It comes before notify_uninit,
    // while libnotify is still up.
    for (auto& [id, notification] : shown_) {
        g_object_unref(G_OBJECT(static_cast<NotifyNotification*>(notification)));
    }
    if (initialised_) {
        notify_uninit();
    }
}

bool SystemDesktop::has_session_bus() const {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return (address != nullptr && *address != '\0') || Exists(RuntimeFolder() / "bus");
}

bool SystemDesktop::has_user_manager() const {
    return Exists(RuntimeFolder() / "systemd" / "private");
}

// Blocks until the child ends and gives its exit code. A failed start or a child killed by a
// signal gives -1, which no exit code (0 to 255) can equal.
int SystemDesktop::run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null. The pointers lead into `argv`,
    // which outlives the call.
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SystemDesktop::show(int id, const std::string& title, const std::string& text) {
    // A failed start leaves the flag false, so the next show tries again.
    if (!initialised_) {
        initialised_ = notify_init(kAppName);
        if (!initialised_) {
            return false;
        }
    }
    // Frees the reference held for this id before its slot is overwritten below; an unknown id is
    // no error.
    close(id);
    NotifyNotification* notification = ShowOne(title, text);
    if (notification == nullptr) {
        return false;
    }
    shown_[id] = notification;
    return true;
}

void SystemDesktop::close(int id) {
    const auto shown = shown_.find(id);
    if (shown == shown_.end()) {
        return;
    }
    auto* notification = static_cast<NotifyNotification*>(shown->second);
    notify_notification_close(notification, nullptr);
    g_object_unref(G_OBJECT(notification));
    shown_.erase(shown);
}

// Returns 0 when shown and 1 otherwise, in the manner of a process exit code.
int show_notification_now(const std::string& title, const std::string& text) {
    if (!notify_init(kAppName)) {
        return 1;
    }
    NotifyNotification* notification = ShowOne(title, text);
    const bool shown = notification != nullptr;
    if (shown) {
        g_object_unref(G_OBJECT(notification));
    }
    notify_uninit();
    return shown ? 0 : 1;
}

} // namespace sdl
