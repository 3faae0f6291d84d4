// Showing, queueing and hiding panels by name; the back key.
#include "game/ui/menu_buttons_controller.h"

#include "engine/scene/node.h"
#include "game/ui/audio_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view kOpenSound = "OpenPanel";
constexpr std::string_view kCloseSound = "ClosePanel";

} // namespace

void MenuButtonsController::on_started() {
    if (IsInstance()) {
        HideAllPanels();
    }
}

void MenuButtonsController::on_frame(double /*dt*/) {
    if (IsInstance() && backKeyPressed && backKeyPressed()) {
        AnswerBackKey();
    }
}

const MenuButtonsController::Menu* MenuButtonsController::Find(std::string_view panelId) const {
    if (panelId.empty()) {
        return nullptr;
    }
    const auto found = std::find_if(panels.begin(), panels.end(), [&](const Menu& menu) {
        return menu.type == panelId && menu.menu != nullptr;
    });
    return found != panels.end() ? &*found : nullptr;
}

bool MenuButtonsController::IsQueued(const Menu& menu) const {
    return std::any_of(panelsToOpen.begin(), panelsToOpen.end(),
                       [&](const Menu& waiting) { return waiting.menu == menu.menu; });
}

void MenuButtonsController::ShowPanel(std::string_view panelId) {
    const Menu* panel = Find(panelId);
    if (panel == nullptr || panel->menu->active_self()) {
        return;
    }
    PlaySound(kOpenSound);
    panel->menu->set_active(true);
    const std::string name(panelId);
    menuOpened_.publish();
    menuOpenedInfo_.publish(name);
}

void MenuButtonsController::ShowPanelAndStack(std::string_view panelId) {
    const Menu* panel = Find(panelId);
    if (panel == nullptr || panel->menu->active_self() || IsQueued(*panel)) {
        return;
    }
    panelsToOpen.push_back(*panel);
    CheckStack();
}

void MenuButtonsController::CheckStack() {
    if (panelsToOpen.empty() || !currPanelStack.empty()) {
        return;
    }
    const Menu next = panelsToOpen.back();
    panelsToOpen.pop_back();
    currPanelStack = next.type;
    // A queued panel opens quietly: no sound, and no onMenuOpenedInfo.
    next.menu->set_active(true);
    menuOpened_.publish();
}

void MenuButtonsController::HidePanel(std::string_view panelId) {
    const Menu* panel = Find(panelId);
    if (panel == nullptr) {
        return;
    }
    PlaySound(kCloseSound);
    panel->menu->set_active(false);
    // By object, so that a queued panel closed under another of its names frees the queue.
    if (const Menu* queued = Find(currPanelStack);
        queued != nullptr && queued->menu == panel->menu) {
        currPanelStack.clear();
    }
    const std::string name(panelId);
    menusClosed_.publish();
    menusClosedInfo_.publish(name);
    CheckStack();
}

void MenuButtonsController::HideAllPanels() {
    for (const Menu& panel : panels) {
        if (panel.menu != nullptr) {
            panel.menu->set_active(false);
        }
    }
}

void MenuButtonsController::ShowGems() {
    ShowPanel(kGemsPanel);
}

bool MenuButtonsController::isSomePanelOpened() const {
    return !panelsToOpen.empty() ||
           std::any_of(panels.begin(), panels.end(), [](const Menu& panel) {
               return panel.menu != nullptr && panel.menu->active_self();
           });
}

bool MenuButtonsController::isPanelOpened(std::string_view id) const {
    const Menu* panel = Find(id);
    return panel != nullptr && panel->menu->active_self();
}

std::vector<std::string> MenuButtonsController::QueuedPanels() const {
    std::vector<std::string> names;
    for (auto waiting = panelsToOpen.rbegin(); waiting != panelsToOpen.rend(); ++waiting) {
        names.push_back(waiting->type);
    }
    return names;
}

void MenuButtonsController::AnswerBackKey() {
    // Panel objects, not names: one object registered under two names is one panel on screen.
    std::vector<const engine::Node*> visible;
    bool exitVisible = false;
    for (const Menu& panel : panels) {
        if (panel.menu == nullptr || !panel.menu->active_in_hierarchy()) {
            continue;
        }
        if (std::find(visible.begin(), visible.end(), panel.menu) == visible.end()) {
            visible.push_back(panel.menu);
        }
        exitVisible = exitVisible || panel.type == kExitPanel;
    }
    if (visible.empty()) {
        if (!(unlistedScreenShown && unlistedScreenShown())) {
            ShowPanel(kExitPanel);
        }
    } else if (visible.size() == 1 && exitVisible) {
        HidePanel(kExitPanel);
    }
}

void MenuButtonsController::PlaySound(std::string_view name) const {
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(name);
    }
}
