// The `state` section of the local notifications: what the headless scheduler holds, in the
// order first scheduled.
#include "engine/notify/headless_notification_scheduler.h"
#include "game/automation/state_writers.h"
#include "game/notifications/notifications_manager.h"

void WriteNotificationState(const StateContext& context, nlohmann::ordered_json& document) {
    if (NotificationsManager::Instance() == nullptr) {
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const engine::Notification& n : context.engine.headless_notifications().scheduled()) {
        list.push_back(
            {{"id", n.id}, {"title", n.title}, {"text", n.text}, {"delay", n.delaySeconds}});
    }
    document["notifications"] = std::move(list);
}
