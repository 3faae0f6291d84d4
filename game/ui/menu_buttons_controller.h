// The one scene component that shows and hides the game's panels by name (the panel registry,
// panels.json), queues the panels that must appear one at a time (level-up and unlocked-plant
// screens: last queued, first shown), answers the device's back key with the exit prompt, and
// announces every opening and closing.
//
// Names are looked up exactly; the first registered panel of a name is used. Empty and
// unregistered names are ignored by every operation, silently. Several names may share one panel
// object ("Rate" and "RatePanel", "TimeTravel" and "TimeTravelMenu").
//
// Back key, in two layers of the same frame: in its frame step the controller shows "Exit" when
// no registered panel is visible and hides it when it is the only one; in the late step each
// open screen hides its own panel. So one press closes a screen, a press on the bare board opens
// the exit prompt, and a second press closes it.
#pragma once

#include "engine/core/event.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MenuButtonsController : public SceneSingleton<MenuButtonsController> {
    using OnMenuEvent = engine::Event<>;
    using OnMenuEventInfo = engine::Event<const std::string&>;
    OnMenuEvent menuOpened_;
    OnMenuEvent menusClosed_;
    OnMenuEventInfo menuOpenedInfo_;
    OnMenuEventInfo menusClosedInfo_;

public:
    // One registered panel: its name and its object.
    struct Menu {
        std::string type;
        engine::Node* menu = nullptr;
    };

    // The live controller's events (the panel's name with the Info ones); the listeners
    // (plants, the HUD, the tutorials, the board controller) subscribe once the controller is
    // created, and their subscriptions end with it.
    static constexpr OwnedEvent<MenuButtonsController, &MenuButtonsController::menuOpened_>
        onMenuOpened{};
    static constexpr OwnedEvent<MenuButtonsController, &MenuButtonsController::menusClosed_>
        onMenusClosed{};
    static constexpr OwnedEvent<MenuButtonsController, &MenuButtonsController::menuOpenedInfo_>
        onMenuOpenedInfo{};
    static constexpr OwnedEvent<MenuButtonsController, &MenuButtonsController::menusClosedInfo_>
        onMenusClosedInfo{};

    static constexpr std::string_view kExitPanel = "Exit";
    static constexpr std::string_view kGemsPanel = "Gems";

    // Set when the scene is assembled: the registered panels, and whether the device's back key
    // went down this frame (never, when unset).
    std::vector<Menu> panels;
    std::function<bool()> backKeyPressed;
    // Whether a screen outside the registry (the offline panel) is up and answers the back key
    // itself: the exit prompt then stays shut (never, when unset).
    std::function<bool()> unlistedScreenShown;

    // Shows a panel now: the "OpenPanel" sound, then onMenuOpened and onMenuOpenedInfo. Nothing
    // when it is already shown.
    void ShowPanel(std::string_view panelId);
    // Queues a panel to be shown when no other queued panel is open; nothing when it is already
    // shown or already waiting.
    void ShowPanelAndStack(std::string_view panelId);
    // Hides a panel, also one that is not shown: the "ClosePanel" sound, then onMenusClosed and
    // onMenusClosedInfo; then the next queued panel may open.
    void HidePanel(std::string_view panelId);
    // Hides every registered panel without sound or events.
    void HideAllPanels();
    // ShowPanel("Gems"), for a button.
    void ShowGems();

    // Whether any registered panel is shown, or a panel waits in the queue.
    bool isSomePanelOpened() const;
    // Whether the first registered panel of that name is shown.
    bool isPanelOpened(std::string_view id) const;

    // The names of the panels waiting, the next to open first; and the queued panel now open
    // ("" when none).
    std::vector<std::string> QueuedPanels() const;
    const std::string& CurrentQueuedPanel() const { return currPanelStack; }

protected:
    void on_started() override;
    void on_frame(double dt) override;

private:
    const Menu* Find(std::string_view panelId) const;
    bool IsQueued(const Menu& menu) const;
    void CheckStack();
    void AnswerBackKey();
    void PlaySound(std::string_view name) const;

    // Waiting panels; the back of the vector is the top of the stack.
    std::vector<Menu> panelsToOpen;
    std::string currPanelStack;
};
