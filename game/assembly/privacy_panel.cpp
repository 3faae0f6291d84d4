// Building the consent panel.
#include "game/assembly/privacy_panel.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/social/server_manager.h"
#include "game/ui/safe_area.h"
#include "game/ui/update_text_language.h"

#include <string>

namespace privacy_panel {

namespace {

using panel_look::Anchored;
using panel_look::Stretched;

// Builds the consent panel as a canvas of its own, with a safe area inside it and the dressed
// screen inside that. Build returns the panel hidden, so its caller has to activate it. One button
// shows the policy and leaves the panel open, while the other passes the acceptance to
// ServerManager and then hides the panel.
void BuildScreen(engine::Node& panel, engine::Node& screen) {
    Stretched(screen);
    screen.add_component<engine::ui::Panel>();
    screen.add_component<engine::ui::Image>("panel_background");
    screen.add_component<engine::Animator>(panel_look::Controller("Panel"));
    panel_look::AddPattern(screen);
    panel_look::AddTitle(screen, "Privacy", "Privacy_Title");

    engine::Node& logo = screen.create_child("Logo");
    // Hung from the top edge: it covers 380 to 680 below it, starting 30 under the title's box,
    // which ends at 350.
    Anchored(logo, {0.5f, 1.0f}, {700.0f, 300.0f}, {0.0f, -380.0f});
    logo.add_component<engine::ui::Image>("logo").set_raycast_target(false);

    engine::Node& info = screen.create_child("Info");
    Anchored(info, {0.5f, 0.5f}, {860.0f, 300.0f}, {0.0f, -40.0f});
    info.add_component<engine::ui::Text>("Privacy_Info", panel_look::kWood);
    info.add_component<UpdateTextLanguage>().textId = "Privacy_Info";

    // The callbacks keep the engine and find the manager at each click, so it need not exist while
    // the panel is being built.
    engine::Engine& engine = screen.engine();
    engine::Node& policy = panel_look::AddButton(
        screen, std::string(kPolicyButton), "button_blue", "Privacy_Read", [&engine] {
            if (ServerManager* profile = ServerManager::Required(engine)) {
                profile->ShowPrivacyPolicy();
            }
        });
    // Anchored by the bottom edge, it covers 440 to 580 above the screen's bottom, 40 clear of the
    // accept button, which covers 240 to 400.
    Anchored(policy, {0.5f, 0.0f}, {640.0f, 140.0f}, {0.0f, 440.0f});

    engine::Node& accept = panel_look::AddButton(
        screen, std::string(kAcceptButton), "button_green", "Button_Accept", [&engine, &panel] {
            if (ServerManager* profile = ServerManager::Required(engine)) {
                profile->AcceptPrivacyPolicy();
            }
            // `panel` is the canvas root, so this hides everything at once. The nodes stay in the
            // scene.
            panel.set_active(false);
        });
    Anchored(accept, {0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 240.0f});
}

} // namespace

engine::Node& Build(engine::Scene& scene) {
    engine::Node& panel = scene.create_node(std::string(kPanel));
    panel.add_component<engine::ui::Canvas>();
    // The reference size in which all the offsets above are given.
    panel.add_component<engine::ui::ScreenScaler>(engine::ui::Vec2{1080.0f, 1920.0f});
    engine::Node& safe = panel.create_child("SafeArea");
    Stretched(safe);
    safe.add_component<SafeArea>();
    BuildScreen(panel, safe.create_child("PrivacyScreen"));
    panel.set_active(false);
    return panel;
}

} // namespace privacy_panel
