// The debug console's window, its header, the main menu, the login screen and the widgets that
// every screen shares (call buttons with their tooltips, text and numeric fields).
#include "game/backend/velmora_server_gui.h"

#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/backend/numeric_field.h"
#include "game/backend/velmora_server.h"

#include <array>
#include <string>

namespace {

// Indexed by the numeric value of DeviceType in DrawHeader, so the order must follow the enum:
// Editor 0, iOS 1, Android 2.
constexpr const char* kDeviceNames[] = {"Editor", "iOS", "Android"};
// The position in this list is the APIType value, since DrawHeader casts the toolbar's index
// straight back to the enum.
const std::vector<std::string> kApiNames = {"Client"};

// The tooltip line shares the bottom line with "Back", left of it.
constexpr engine::ui::Rect kTooltipLine{8.0f, VelmoraServerGUI::kBackButton.y,
                                        VelmoraServerGUI::kBackButton.x - 12.0f,
                                        VelmoraServerGUI::kBackButton.height};

// The label is both the text on the button and the name by which a script can press it.
struct MenuEntry {
    const char* label;
    VelmoraServerGUI::GUIType screen;
};

// Entries appear in this order. The size is written out, so raising it without adding an entry
// would leave a null label for the menu to draw.
constexpr std::array<MenuEntry, 7> kMainMenu = {{
    {"Login", VelmoraServerGUI::GUIType::Login},
    {"User/Friends", VelmoraServerGUI::GUIType::User},
    {"Statistics", VelmoraServerGUI::GUIType::Statistic},
    {"Player Data", VelmoraServerGUI::GUIType::Data},
    {"Leaderboards", VelmoraServerGUI::GUIType::Leaderboard},
    {"Purchase/Items", VelmoraServerGUI::GUIType::Items},
    {"Content", VelmoraServerGUI::GUIType::Content},
}};

} // namespace

// The names stand in enum order. A value outside the table, even a negative one, which becomes
// huge as size_t, gives "None": 3 is "Statistic", 9 is "None".
const char* VelmoraServerGUI::ScreenName(GUIType screen) {
    static constexpr const char* kNames[] = {"None",      "Login",       "Data",
                                             "Statistic", "Leaderboard", "Purchase",
                                             "User",      "Items",       "Content"};
    const auto index = static_cast<std::size_t>(screen);
    return index < std::size(kNames) ? kNames[index] : "None";
}

// Looks for an existing console first, so repeated calls return the same component with its typed
// fields and results instead of stacking windows.
VelmoraServerGUI& VelmoraServerGUI::Open(engine::Engine& engine) {
    if (VelmoraServerGUI* console = Find(engine)) {
        return *console;
    }
    return engine.scenes()
        .kept_scene()
        .create_node("VelmoraServerGUI")
        .add_component<VelmoraServerGUI>();
}

// With several consoles the first one found wins. The pointer does not own the component.
VelmoraServerGUI* VelmoraServerGUI::Find(engine::Engine& engine) {
    const auto found = engine.scenes().find_components<VelmoraServerGUI>();
    return found.empty() ? nullptr : found.front();
}

void VelmoraServerGUI::on_frame(double /*dt*/) {
    Draw(engine().debug_gui());
}

// Draws and acts in one pass. The switch picks the screen once, so a menu press that sets screen_
// shows the new screen in the next frame, though "Back" already appears in this one.
void VelmoraServerGUI::Draw(engine::DebugGui& gui) {
    device_ = DeviceType::Android;
    hovered_.clear();
    buttons_drawing_.clear();
    gui.begin_window("Velmora Server GUI", kWindowPosition, kWindowSize, kDragStrip);
    // Passes 460 - 4 = 456, a gap of four units before the y at which "Back" starts.
    gui.begin_region("screen", kBackButton.y - 4.0f);
    switch (screen_) {
    case GUIType::Login:
        DrawLogin(gui);
        break;
    case GUIType::Statistic:
        DrawStatistics(gui);
        break;
    case GUIType::Data:
        DrawPlayerData(gui);
        break;
    case GUIType::User:
        DrawUser(gui);
        break;
    case GUIType::Leaderboard:
        DrawLeaderboards(gui);
        break;
    case GUIType::Items:
        DrawItems(gui);
        break;
    case GUIType::Content:
        DrawContent(gui);
        break;
    case GUIType::None:
    // Show(Purchase) lands on the main menu, and the test below withholds "Back" for it just as
    // for None.
    case GUIType::Purchase:
        DrawMainMenu(gui);
        break;
    }
    gui.end_region();
    // "Back" has a fixed place and bypasses Button, so it has to record its label and match the
    // script's press by itself.
    if (screen_ != GUIType::None && screen_ != GUIType::Purchase) {
        buttons_drawing_.emplace_back("Back");
        const bool scripted = press_ && engine::names_widget(*press_, "Back");
        // button_at stands first in the condition so that the button is drawn even in a frame
        // where the script presses it.
        if (gui.button_at("Back", kBackButton) || scripted) {
            press_.reset();
            screen_ = GUIType::None;
        }
    }
    // Drawn after the screen, because the call buttons fill hovered_ while they are drawn.
    gui.label_at(hovered_, kTooltipLine);
    gui.end_window();
    // The finished tooltip and button list are published together here, so readers between frames
    // see a whole frame and not a half-built one.
    tooltip_ = hovered_;
    buttons_.swap(buttons_drawing_);
}

void VelmoraServerGUI::DrawMainMenu(engine::DebugGui& gui) {
    gui.label("Options");
    for (const MenuEntry& entry : kMainMenu) {
        if (Button(gui, entry.label)) {
            screen_ = entry.screen;
        }
    }
}

// Shared top of the screens. When nobody is logged in, its button leads to the login screen; the
// "##header" id sets it apart from other login buttons.
void VelmoraServerGUI::DrawHeader(engine::DebugGui& gui, const char* title) {
    gui.label(title);
    if (VelmoraServer::Login::isLogged()) {
        gui.label("ClientID:" + VelmoraServer::Login::playFabID());
    } else {
        gui.label("ClientID:");
        gui.same_line();
        if (Button(gui, "Login##header")) {
            screen_ = GUIType::Login;
        }
    }
    gui.label(std::string("Dev: ") + kDeviceNames[static_cast<int>(device_)]);
    api_ = static_cast<APIType>(gui.toolbar("api", kApiNames, static_cast<int>(api_)));
    gui.separator();
}

// A scripted press is used up by the first button that matches. Press("Add") on the friends screen
// therefore takes the first "Add" drawn, while the full label "Add##friend-email" reaches that
// one. The widget is drawn before the press is checked, so both routes leave the same picture.
bool VelmoraServerGUI::Button(engine::DebugGui& gui, std::string_view label, bool warning) {
    buttons_drawing_.emplace_back(label);
    bool pressed = gui.button(label, warning);
    if (press_ && engine::names_widget(*press_, label)) {
        press_.reset();
        pressed = true;
    }
    return pressed;
}

bool VelmoraServerGUI::CallButton(engine::DebugGui& gui, std::string_view label,
                                  std::string_view call, bool warning) {
    const bool pressed = Button(gui, label, warning);
    // The question concerns the widget just drawn, so nothing may be drawn between Button and this
    // test.
    if (gui.hovered()) {
        hovered_ = std::string(call);
    }
    return pressed;
}

// Scripted text replaces the value before the field is drawn, so it shows, and can be used by a
// button further down, in the same frame. Resetting typed_ keeps it from overwriting later edits.
void VelmoraServerGUI::TextField(engine::DebugGui& gui, std::string_view label, std::string& value,
                                 bool secret) {
    if (typed_ && engine::names_widget(typed_->first, label)) {
        value = std::move(typed_->second);
        typed_.reset();
    }
    gui.text_field(label, value, secret);
}

// The number is the state; its text is rebuilt from it every frame, 25 as "25", and converted back
// when the field reports an edit. Scripted text goes through the same conversion.
void VelmoraServerGUI::NumberField(engine::DebugGui& gui, std::string_view label,
                                   std::int32_t& value) {
    if (typed_ && engine::names_widget(typed_->first, label)) {
        value = NumericFieldValue(typed_->second, value);
        typed_.reset();
    }
    std::string text = std::to_string(value);
    if (gui.text_field(label, text)) {
        value = NumericFieldValue(text, value);
    }
}

void VelmoraServerGUI::DrawLogin(engine::DebugGui& gui) {
    DrawHeader(gui, "Login");
    if (VelmoraServer::Login::isLogged()) {
        gui.label("Already Logged in");
        return;
    }
    namespace Login = VelmoraServer::Login;
    // Captures the bare pointer, so the line must outlive the login answer; the string literals
    // used below do.
    auto success = [](const char* line) { return [line] { VelmoraServer::LogLine(line); }; };
    // The three fields serve two routes: Email takes the email and password, PlayFab the user and
    // the same password.
    TextField(gui, "User:##login-user", fields_.loginUser);
    TextField(gui, "Email:##login-email", fields_.loginEmail);
    TextField(gui, "Password:##login-password", fields_.loginPassword, true);
    const bool iOS = device_ == DeviceType::iOS;
    const bool android = device_ == DeviceType::Android;
    if (CallButton(gui, "Anonymous", "VelmoraServer.Login.Anonymous(succesCallback)")) {
        Login::Anonymous(success("Anonymous Login: Succes"));
    }
    if (CallButton(gui, "Email", "VelmoraServer.Login.Email(email, password, succesCallback)")) {
        Login::Email(fields_.loginEmail, fields_.loginPassword, success("Email Login: Succes"));
    }
    if (CallButton(gui, "PlayFab", "VelmoraServer.Login.PlayFab(user, password, succesCallback)")) {
        Login::PlayFab(fields_.loginUser, fields_.loginPassword, success("PlayFab Login: Succes"));
    }
    // The routes of another device are drawn in red and do nothing here.
    if (CallButton(gui, "iOS ID", "VelmoraServer.Login.iOS(succesCallback)", !iOS) && iOS) {
        Login::iOS(success("iOS Login: Succes"));
    }
    // CallButton must stand before the device test: the button is then drawn, listed and able to
    // use up a scripted press even where its route does not apply.
    if (CallButton(gui, "GameCenter", "VelmoraServer.Login.GameCenter(succesCallback)", !iOS) &&
        iOS) {
        Login::GameCenter(success("GameCenter Login: Succes"));
    }
    if (CallButton(gui, "Android ID", "VelmoraServer.Login.Android(succesCallback)")) {
        Login::Android(success("Android Login: Succes"));
    }
    if (CallButton(gui, "Google Account", "VelmoraServer.Login.GoogleAccount(succesCallback)",
                   !android) &&
        android) {
        Login::GoogleAccount(success("GoogleAccount Login: Succes"));
    }
    // These routes are shown as plain labels with no call behind them.
    for (const char* other : {"Facebook", "Kongregate", "Steam", "WindowsHello"}) {
        gui.label(other);
    }
}
