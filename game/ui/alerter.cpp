// Toasts kept one per id.
#include "game/ui/alerter.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

// Sits on each toast and tells the alerter when the toast's node goes, however it goes, so that
// the alerter never keeps a toast that no longer exists.
class Alerter::ToastWatch : public engine::Component {
public:
    explicit ToastWatch(Alerter* owner) : owner(owner) {}
    ~ToastWatch() override {
        if (owner != nullptr) {
            owner->ToastGone(this);
        }
    }
    Alerter* owner;
};

Alerter::~Alerter() {
    ReleaseWatches();
}

void Alerter::on_unregistered() {
    ReleaseWatches();
}

void Alerter::Show(std::string_view text, std::string_view id) {
    if (Alerter* alerter = Instance()) {
        alerter->ShowAlert(text, id);
    }
}

void Alerter::ShowAlert(std::string_view text, std::string_view id) {
    if (text.empty()) {
        return;
    }
    if (alertTemplate == nullptr) {
        engine().log().error("Alerter: no toast template to show \"" + std::string(text) + "\"");
        return;
    }
    if (auto shown = alerters.find(id); shown != alerters.end()) {
        Remove(shown);
    }
    engine::Node& parent = alertsParent != nullptr ? *alertsParent : node();
    engine::Node& toast = engine::instantiate(*alertTemplate, parent);
    if (auto* label = toast.get_component_in_children<engine::ui::Text>()) {
        label->set_text(std::string(text));
    }
    Toast& entry = alerters[std::string(id)];
    entry.toast = &toast;
    entry.watch = &toast.add_component<ToastWatch>(this);
    entry.timer = start_routine(Expire(std::string(id)));
}

engine::Node* Alerter::ToastFor(std::string_view id) const {
    const auto shown = alerters.find(id);
    return shown != alerters.end() ? shown->second.toast : nullptr;
}

void Alerter::Remove(std::map<std::string, Toast, std::less<>>::iterator entry) {
    Toast toast = entry->second;
    alerters.erase(entry);
    stop_routine(toast.timer);
    toast.watch->owner = nullptr;
    // Off at once, so the old toast is not seen beside its replacement in this frame.
    toast.toast->set_active(false);
    toast.toast->destroy();
}

void Alerter::ToastGone(const ToastWatch* watch) {
    for (auto entry = alerters.begin(); entry != alerters.end(); ++entry) {
        if (entry->second.watch == watch) {
            stop_routine(entry->second.timer);
            alerters.erase(entry);
            return;
        }
    }
}

void Alerter::ReleaseWatches() {
    for (auto& [id, toast] : alerters) {
        toast.watch->owner = nullptr;
    }
    alerters.clear();
}

engine::Routine Alerter::Expire(std::string id) {
    const double shownAt = engine().time().time;
    co_await engine::wait_seconds(kHideAfterSeconds);
    if (engine::Node* toast = ToastFor(id)) {
        if (auto* animator = toast->get_component<engine::Animator>()) {
            animator->set_trigger("Hide");
        }
    }
    // From the moment it was shown, so that the first wait's last frame is not added on.
    co_await engine::wait_seconds(shownAt + kToastSeconds - engine().time().time);
    if (auto entry = alerters.find(id); entry != alerters.end()) {
        Remove(entry);
    }
}
