// Building menus and panels from templates, switching the built panels, the banner check.
#include "game/ui/resource_manager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"

#include <algorithm>

// Sits on each object the manager keeps (the root, the menu, the panels) and tells the manager
// when that object is gone, however it goes.
class ResourceManager::BuiltWatch : public engine::Component {
public:
    BuiltWatch(ResourceManager* owner, engine::Node* watched) : owner(owner), watched(watched) {}
    // Clears the manager's pointers to the node, then removes this watch from the list so that the
    // manager's destructor does not write to a dead component.
    ~BuiltWatch() override {
        if (owner != nullptr) {
            owner->Forget(watched);
            std::erase(owner->watches_, this);
        }
    }
    ResourceManager* owner;
    engine::Node* watched;
};

void ResourceManager::PanelInfo::SetInfosValue(bool value) const {
    // With neither canvas there is nothing finer to switch, so the whole node goes on or off.
    if (panelSurface == nullptr && panelTouchReceiver == nullptr) {
        panel->set_active(value);
        return;
    }
    if (panelSurface != nullptr) {
        panelSurface->set_enabled(value);
    }
    if (panelTouchReceiver != nullptr) {
        panelTouchReceiver->receives_pointer = value;
    }
}

// Reads the canvas when there is one, because SetInfosValue then leaves the node itself active and
// active_self() would not show the change.
bool ResourceManager::PanelInfo::IsOn() const {
    return panelSurface != nullptr ? panelSurface->enabled() : panel->active_self();
}

// Nodes may outlive the manager. Cutting the back pointers makes the watches' destructors do
// nothing instead of calling into a destroyed object.
ResourceManager::~ResourceManager() {
    for (BuiltWatch* watch : watches_) {
        watch->owner = nullptr;
    }
}

void ResourceManager::onStart() {
    FindRoot();
    currentPanel.clear();
    LoadMenu(startMenu);
}

void ResourceManager::onFrame() {
    // The back key closes the current switched panel, except the exit panel, which this path
    // leaves up.
    if (backKeyPressed && backKeyPressed() && !currentPanel.empty() && currentPanel != kExitPanel) {
        ManageClosePanel();
    }
}

// The found root is cached and watched. When it is destroyed Forget clears the cache, and the next
// call searches the scenes again.
engine::Node* ResourceManager::FindRoot() {
    if (game != nullptr) {
        return game;
    }
    game = engine().scenes().find(rootObjectName);
    if (game == nullptr) {
        engine().log().error("Error: No se ha encontrado el panel (" + rootObjectName + ")");
        return nullptr;
    }
    Track(*game);
    return game;
}

void ResourceManager::LoadMenu(std::string_view name) {
    if (menu != nullptr) {
        engine::Node* old = menu;
        // Forgotten before anything is built, so if the template is missing or the build fails,
        // menu stays null and CheckBanner does not judge by the old one.
        Forget(old);
        old->destroy();
    }
    if (const ObjectInfo* info = FindTemplate(menuTemplates, name); info == nullptr) {
        engine().log().error("Error: El menu cargado no existe (" + std::string(name) + ")");
    } else if (engine::Node* built = Build(*info)) {
        menu = built;
        SetUpSurface(menu->get_component_in_children<engine::ui::Canvas>());
    }
    CheckBanner();
}

// The old panel goes first, so when one was up listeners hear onPanelDestroyed and a banner update
// before onPanelLoaded. If the name is unknown, the old panel is gone all the same.
void ResourceManager::LoadPanel(std::string_view name) {
    DestroyPanel();
    if (const ObjectInfo* info = FindTemplate(panelTemplates, name); info == nullptr) {
        engine().log().error("Error: El panel cargado no existe (" + std::string(name) + ")");
    } else if (engine::Node* built = Build(*info)) {
        panel = built;
        SetUpSurface(panel->get_component_in_children<engine::ui::Canvas>());
        onPanelLoaded.publish();
    }
    CheckBanner();
}

void ResourceManager::DestroyPanel() {
    if (panel != nullptr) {
        engine::Node* old = panel;
        Forget(old);
        old->destroy();
        onPanelDestroyed.publish();
    }
    CheckBanner();
}

void ResourceManager::ManageClosePanel() {
    const auto shown = panelsInfo.find(currentPanel);
    // An empty or forgotten name finds no entry, which makes this call harmless when nothing is
    // shown.
    if (shown == panelsInfo.end() || !shown->second.IsOn()) {
        return;
    }
    // Published before the switch, so listeners still find the panel on and its name current.
    onPanelDestroyed.publish();
    shown->second.SetInfosValue(false);
    currentPanel.clear();
}

// The close comes first, so an unknown name ends with the previous panel off and nothing in its
// place. A panel built earlier is only switched on again, keeping its node.
void ResourceManager::ManagePanelAlt(std::string_view name) {
    ManageClosePanel();
    if (const auto built = panelsInfo.find(name); built != panelsInfo.end()) {
        onPanelLoaded.publish();
        built->second.SetInfosValue(true);
        currentPanel = std::string(name);
        onPanelShown.publish(currentPanel);
    } else {
        if (BuildManagedPanel(name) == nullptr) {
            return;
        }
        onPanelLoaded.publish();
        currentPanel = std::string(name);
    }
    CheckBanner();
}

// The first call builds the panel, the next switches it off, the one after switches it on again.
// currentPanel follows each step.
void ResourceManager::ManageExitPanel() {
    if (const auto built = panelsInfo.find(kExitPanel); built != panelsInfo.end()) {
        if (built->second.IsOn()) {
            built->second.SetInfosValue(false);
            currentPanel.clear();
        } else {
            built->second.SetInfosValue(true);
            currentPanel = std::string(kExitPanel);
        }
        return;
    }
    if (BuildManagedPanel(kExitPanel) == nullptr) {
        return;
    }
    onPanelLoaded.publish();
    currentPanel = std::string(kExitPanel);
}

ResourceManager::PanelInfo* ResourceManager::BuildManagedPanel(std::string_view name) {
    const ObjectInfo* info = FindTemplate(panelTemplates, name);
    if (info == nullptr) {
        engine().log().error("Error: El panel cargado no existe (" + std::string(name) + ")");
        return nullptr;
    }
    engine::Node* built = Build(*info);
    if (built == nullptr) {
        return nullptr;
    }
    auto* surface = built->get_component_in_children<engine::ui::Canvas>();
    // The entry is made only after the build succeeded, so a failure leaves no empty record. Map
    // elements do not move, so the returned pointer holds until this entry is erased.
    PanelInfo& entry = panelsInfo[std::string(name)];
    // One canvas fills both roles: drawing and touch are switched through the same object.
    entry = PanelInfo{built, surface, surface};
    SetUpSurface(surface);
    return &entry;
}

std::string ResourceManager::GetCurrentMenu() const {
    return menu != nullptr ? menu->name() : std::string();
}

void ResourceManager::QuitApplication() {
    engine().request_quit();
}

const ResourceManager::PanelInfo* ResourceManager::BuiltPanel(std::string_view name) const {
    const auto built = panelsInfo.find(name);
    return built != panelsInfo.end() ? &built->second : nullptr;
}

engine::Node* ResourceManager::Build(const ObjectInfo& info) {
    engine::Node* root = FindRoot();
    if (root == nullptr) {
        return nullptr;
    }
    engine::Node& built = engine::instantiate(info.obj, *root);
    Track(built);
    return &built;
}

// The node carries the watch; watches_ keeps only a plain pointer, which the watch removes as it
// is destroyed.
void ResourceManager::Track(engine::Node& node) {
    watches_.push_back(&node.add_component<BuiltWatch>(this, &node));
}

// Compares addresses and never reads through the pointer, since a watch calls this while its node
// is being torn down. A second call for the same node finds nothing left to clear.
void ResourceManager::Forget(const engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    if (game == node) {
        game = nullptr;
    }
    if (menu == node) {
        menu = nullptr;
    }
    if (panel == node) {
        panel = nullptr;
    }
    std::erase_if(panelsInfo, [node](const auto& entry) { return entry.second.panel == node; });
}

// The one-at-a-time panel overrides the menu: a menu that allows the banner under a panel that
// does not gives false. Panels in panelsInfo are not consulted, and with neither menu nor panel
// the answer is false.
void ResourceManager::CheckBanner() {
    bool show = false;
    if (menu != nullptr) {
        if (const ObjectInfo* info = FindTemplate(menuTemplates, TemplateName(*menu))) {
            show = info->showBanner;
        }
    }
    if (panel != nullptr) {
        if (const ObjectInfo* info = FindTemplate(panelTemplates, TemplateName(*panel))) {
            show = info->showBanner;
        }
    }
    onCookiesShow.publish(false);
    onBannerShow.publish(show);
}

// The first match wins. The result points into the vector, so it must not be kept across changes
// to the list.
const ResourceManager::ObjectInfo*
ResourceManager::FindTemplate(const std::vector<ObjectInfo>& templates, std::string_view name) {
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [&](const ObjectInfo& info) { return info.obj.name == name; });
    return found != templates.end() ? &*found : nullptr;
}

// Undoes the suffix of a built copy so its template can be found again: "Shop(Clone)" gives
// "Shop", and a name without the suffix is returned whole.
std::string_view ResourceManager::TemplateName(const engine::Node& built) {
    std::string_view name = built.name();
    if (name.ends_with(kCloneSuffix)) {
        name.remove_suffix(kCloneSuffix.size());
    }
    return name;
}

void ResourceManager::SetUpSurface(engine::ui::Canvas* surface) {
    if (surface == nullptr) {
        return;
    }
    surface->mode = engine::ui::CanvasMode::Camera;
    surface->plane_distance = kPlaneDistance;
    surface->sorting_layer = std::string(kSortingLayer);
}
