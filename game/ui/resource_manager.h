// ResourceManager: builds whole menus and panels from templates by name under the game's root
// object ("Game"), and says after each change whether the screen now up wants the advertising
// banner. Two kinds of panel:
//   LoadPanel / DestroyPanel    one panel at a time, built anew each time and destroyed after
//   ManagePanelAlt / ...Exit    panels built once, then only switched off and on (panelsInfo)
// Every drawing surface it builds is drawn by the main camera at plane distance 1 on the
// sorting layer "UI". Missing templates and a missing root are reported by the team's Spanish
// error lines; nothing is built then.
//
// Built objects belong to their scene: when one goes with its scene the manager forgets it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/template.h"
#include "game/core/singleton_asset.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Canvas;
}

class ResourceManager : public SingletonAsset<ResourceManager> {
public:
    explicit ResourceManager(engine::Engine& engine) : SingletonAsset(engine) {}
    ~ResourceManager() override;

    static constexpr std::string_view kExitPanel = "ExitPanel";
    static constexpr std::string_view kCloneSuffix = "(Clone)";
    static constexpr std::string_view kSortingLayer = "UI";
    static constexpr float kPlaneDistance = 1.0f;

    // A menu or panel that can be built: its template (whose name is the menu's or panel's
    // name) and whether the advertising banner may show while it is up.
    struct ObjectInfo {
        bool showBanner = false;
        engine::Template obj;
    };

    // A panel built by ManagePanelAlt or ManageExitPanel: its drawing surface and its touch
    // receiver, switched together.
    struct PanelInfo {
        engine::Node* panel = nullptr;
        engine::ui::Canvas* panelSurface = nullptr;
        engine::ui::Canvas* panelTouchReceiver = nullptr;

        // Both on or both off (the panel's own object, when it has no drawing surface).
        void SetInfosValue(bool value) const;
        bool IsOn() const;
    };

    using OnResourceEvent = engine::Event<>;
    using OnResourceCookiesEvent = engine::Event<bool>;
    using OnBannerEvent = engine::Event<bool>;
    using OnPanelEvent = engine::Event<const std::string&>;
    OnResourceEvent onPanelLoaded;
    OnResourceEvent onPanelDestroyed;
    OnResourceCookiesEvent onCookiesShow;
    OnBannerEvent onBannerShow;
    OnPanelEvent onPanelShown;

    // Set when the game is assembled.
    std::string startMenu;
    std::vector<ObjectInfo> menuTemplates;
    std::vector<ObjectInfo> panelTemplates;
    std::string rootObjectName = "Game";
    // Whether the device's back key went down this frame (never, when unset).
    std::function<bool()> backKeyPressed;

    // Replaces the menu with a copy of the menu template `name`.
    void LoadMenu(std::string_view name);
    // Replaces the one-at-a-time panel with a copy of the panel template `name`.
    void LoadPanel(std::string_view name);
    void DestroyPanel();
    // Switches off the panel shown through ManagePanelAlt or ManageExitPanel, if it is on.
    void ManageClosePanel();
    // Closes the current panel and shows `name`, building it the first time.
    void ManagePanelAlt(std::string_view name);
    // Toggles the exit panel, building it the first time.
    void ManageExitPanel();
    // The name of the menu object now built ("" when none).
    std::string GetCurrentMenu() const;
    const std::string& GetCurrentPanel() const { return currentPanel; }
    // Ends the application after this frame.
    void QuitApplication();

    // What is built now, for tests and the automation state.
    engine::Node* Root() const { return game; }
    engine::Node* MenuObject() const { return menu; }
    engine::Node* PanelObject() const { return panel; }
    // The panel of that name built by ManagePanelAlt or ManageExitPanel, or none.
    const PanelInfo* BuiltPanel(std::string_view name) const;

    void onStart() override;
    void onFrame() override;

private:
    class BuiltWatch;

    // The root, found again when it went with its scene; none (with the error line) when the
    // scene has no such object.
    engine::Node* FindRoot();
    engine::Node* Build(const ObjectInfo& info);
    void Track(engine::Node& node);
    void Forget(const engine::Node* node);
    void CheckBanner();
    PanelInfo* BuildManagedPanel(std::string_view name);
    static const ObjectInfo* FindTemplate(const std::vector<ObjectInfo>& templates,
                                          std::string_view name);
    static std::string_view TemplateName(const engine::Node& built);
    static void SetUpSurface(engine::ui::Canvas* surface);

    engine::Node* game = nullptr;
    engine::Node* menu = nullptr;
    engine::Node* panel = nullptr;
    std::string currentPanel;
    std::map<std::string, PanelInfo, std::less<>> panelsInfo;
    std::vector<BuiltWatch*> watches_;
};
