// Toasts: short messages that tell the player something in passing ("Not enough gold!"). Each
// toast is built from a template under `alertsParent`, shows its text for 1.5 seconds and goes;
// toasts are kept by id, so a second toast for an id replaces the first while toasts of other ids
// stand together. One Alerter per run is live: a second one destroys its own object.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/template.h"
#include "game/core/scene_singleton.h"

#include <map>
#include <string>
#include <string_view>

class Alerter : public SceneSingleton<Alerter> {
public:
    // How long a toast stays, and when within that its "Hide" clip starts so that it has just
    // faded out when the toast goes.
    static constexpr double kToastSeconds = 1.5;
    static constexpr double kHideAfterSeconds = 1.25;

    ~Alerter() override;

    // Set when the screen is assembled: the toast (a node with a Text somewhere inside it, and
    // an Animator playing the "Toast" controller if it is animated) and where toasts go (the
    // alerter's own node when unset).
    const engine::Template* alertTemplate = nullptr;
    engine::Node* alertsParent = nullptr;

    // Shows `text` as the toast for `id` on the live alerter; an empty text shows nothing.
    static void Show(std::string_view text, std::string_view id);
    // The same on this alerter.
    void ShowAlert(std::string_view text, std::string_view id);
    // The toast now shown for `id`, or none.
    engine::Node* ToastFor(std::string_view id) const;
    // How many toasts are on screen.
    std::size_t ToastCount() const { return alerters.size(); }

protected:
    void on_unregistered() override;

private:
    class ToastWatch;
    struct Toast {
        engine::Node* toast = nullptr;
        ToastWatch* watch = nullptr;
        engine::RoutineHandle timer;
    };

    void Remove(std::map<std::string, Toast, std::less<>>::iterator entry);
    // A toast's node is going (it timed out, was replaced, or went with its parent).
    void ToastGone(const ToastWatch* watch);
    void ReleaseWatches();
    engine::Routine Expire(std::string id);

    // The toast now shown for each id.
    std::map<std::string, Toast, std::less<>> alerters;
};
