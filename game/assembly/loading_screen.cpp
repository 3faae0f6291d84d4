// Building the loading screen.
#include "game/assembly/loading_screen.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_scaler.h"
#include "engine/ui/text.h"
#include "game/assembly/panel_look.h"
#include "game/ui/load_ui.h"

namespace loading_screen {

using panel_look::Anchored;
using panel_look::kWood;

// Builds the whole screen under one root node and leaves both texts empty and the bar at zero. The
// LoadUI added at the end receives pointers to them; they live in child nodes of the root that
// holds it.
void Build(engine::Scene& scene, const std::string& version) {
    engine::Node& root = scene.create_node(std::string(kName));
    root.add_component<engine::ui::Canvas>();
    // Sizes and positions below are in units of a 1080 x 1920 reference screen.
    root.add_component<engine::ui::ScreenScaler>(engine::ui::Vec2{1080.0f, 1920.0f});

    engine::Node& logo = root.create_child("LoadLogo");
    Anchored(logo, {0.5f, 0.5f}, {910.0f, 390.0f}, {0.0f, 260.0f});
    logo.add_component<engine::ui::Image>("logo");

    engine::Node& bar = root.create_child("LoadBar");
    Anchored(bar, {0.5f, 0.5f}, {760.0f, 64.0f}, {0.0f, -220.0f});
    bar.add_component<engine::ui::Image>("progress_back");
    engine::Node& fill = bar.create_child("Fill");
    fill.add_component<engine::ui::RectTransform>().stretch();
    auto& fillImage = fill.add_component<engine::ui::Image>("progress_fill");
    // The bar is drawn by cutting the picture: an amount of 0.4 shows 304 of its 760 units.
    fillImage.set_fill(engine::ui::ImageFill::Horizontal);
    fillImage.set_fill_amount(0.0f);

    engine::Node& message = root.create_child("LoadMessage");
    Anchored(message, {0.5f, 0.5f}, {960.0f, 90.0f}, {0.0f, -330.0f});
    auto& messageText = message.add_component<engine::ui::Text>("", kWood);

    engine::Node& versionNode = root.create_child("Version");
    Anchored(versionNode, {0.5f, 0.0f}, {400.0f, 70.0f}, {0.0f, 60.0f});
    auto& versionText = versionNode.add_component<engine::ui::Text>("", kWood);

    auto& ui = root.add_component<LoadUI>();
    // Despite its name, `loadSlider` takes the fill image; no slider component exists on this bar.
    ui.loadSlider = &fillImage;
    ui.messageText = &messageText;
    ui.versionText = &versionText;
    // The version is passed as a plain string and is not written into its text here.
    ui.version = version;
}

} // namespace loading_screen
