// The backend debug console: a scene component that draws a window through which a developer
// calls the facade by hand (log in by any route, statistics, player and title data,
// leaderboards, the account and friends, virtual currency, store items, the inventory and news).
// Nothing in the game depends on it; while it is in a scene it draws itself every frame through the
// engine's debug window (engine/debug).
//
// The screen shown is its only navigation state: the main menu sets it, "Back" returns to the
// main menu. Fields keep what was typed between frames; results arrive through the facade's
// callbacks and replace the lists kept for display, and a failed call leaves them as they were.
// Answers that come after the console is gone are dropped.
#pragma once

#include "engine/debug/debug_gui.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/storage/record.h"
#include "game/backend/account_types.h"
#include "game/backend/backend_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class VelmoraServerGUI : public engine::Component {
public:
    // The screen shown. `Purchase` has no screen of its own.
    enum class GUIType {
        None = 0,
        Login = 1,
        Data = 2,
        Statistic = 3,
        Leaderboard = 4,
        Purchase = 5,
        User = 6,
        Items = 7,
        Content = 8
    };
    enum class DeviceType { Editor = 0, iOS = 1, Android = 2 };
    enum class APIType { Client = 0 };

    // The example record written and read as player data and read as title data.
    struct Coins {
        std::int32_t gems = 0;
        std::int32_t gold = 0;
        std::int32_t tokens = 0;
        static constexpr std::string_view record_key() { return "VelmoraServerGUI+Coins"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("gems", &Coins::gems),
                              engine::field("gold", &Coins::gold),
                              engine::field("tokens", &Coins::tokens)};
        }
        friend bool operator==(const Coins&, const Coins&) = default;
    };

    // What the developer typed, kept between frames.
    struct Fields {
        std::string loginEmail, loginPassword, loginUser;
        std::string statisticName;
        std::int32_t statisticVersion = 0;
        std::int32_t statisticValue = 0;
        std::vector<std::string> statisticsToSearch;
        std::string displayName, contactEmail, newUsername, newPassword, newLoginEmail;
        std::string friendId, friendEmail, friendUsername;
        std::string leaderboardName;
        std::int32_t leaderboardResults = 1;
        std::string leaderboardPlayerId;
        std::string catalogName, storeName;
        std::int32_t currencyAmount = 0;
    };

    // What the facade's answers left to show.
    struct Results {
        std::vector<StatisticValue> statistics;
        UserAccountInfo accountInfo;
        PlayerProfileModel profile;
        std::vector<FriendInfo> friends;
        std::vector<PlayerLeaderboardEntry> leaderboard;
        Coins titleExample;
        Coins userExample;
        std::vector<StoreItem> storeItems;
        std::vector<ItemInstance> inventory;
        std::optional<std::int32_t> gems; // the balance the last currency change left
        std::vector<TitleNewsItem> news;
    };

    // The currency the Purchase/Items screen adds and subtracts.
    static constexpr const char* kGemsCode = "GM";

    // Where the window starts, its size, the height of the strip it is dragged by, and where
    // the "Back" button sits (window units, y down from the window's top-left corner).
    static constexpr engine::ui::Vec2 kWindowPosition{40.0f, 70.0f};
    static constexpr engine::ui::Vec2 kWindowSize{300.0f, 500.0f};
    static constexpr float kDragStrip = 20.0f;
    static constexpr engine::ui::Rect kBackButton{234.5f, 460.0f, 55.0f, 29.3f};

    GUIType screen() const { return screen_; }
    void Show(GUIType screen) { screen_ = screen; }
    DeviceType device() const { return device_; }
    APIType api() const { return api_; }
    Fields& fields() { return fields_; }
    const Fields& fields() const { return fields_; }
    const Results& results() const { return *results_; }
    // The call text of the control under the pointer in the last frame drawn; empty: none.
    const std::string& tooltip() const { return tooltip_; }

    // The console of this run: the one in a scene, or a new node "VelmoraServerGUI" kept
    // across scene changes.
    static VelmoraServerGUI& Open(engine::Engine& engine);
    // The console in a scene, or none.
    static VelmoraServerGUI* Find(engine::Engine& engine);

    // The screen's name as the enum spells it ("Statistic").
    static const char* ScreenName(GUIType screen);

    // A script's hand, whatever draws the window: the next frame presses the button named
    // `label` (its label, shown text or id, engine::names_widget) on the screen shown, or types
    // `text` into the field so named. A press or typing that the screen shown has no widget
    // for stays pending after that frame: the caller cancels it.
    void Press(std::string label) { press_ = std::move(label); }
    void Type(std::string field, std::string text) { typed_ = {std::move(field), std::move(text)}; }
    // Whether a press or typing of the script is still waiting for its widget.
    bool ScriptPending() const { return press_.has_value() || typed_.has_value(); }
    void CancelScript() {
        press_.reset();
        typed_.reset();
    }
    // The labels of the buttons of the last frame drawn.
    const std::vector<std::string>& Buttons() const { return buttons_; }

    // Draws the window and runs what was pressed, once per frame.
    void Draw(engine::DebugGui& gui);

protected:
    void on_frame(double dt) override;

private:
    // A facade callback that writes into the results only while the console exists.
    template <typename... Args, typename Apply> auto Keep(Apply apply) {
        return [weak = std::weak_ptr<Results>(results_), apply](const Args&... args) {
            if (const std::shared_ptr<Results> results = weak.lock()) {
                apply(*results, args...);
            }
        };
    }

    void DrawHeader(engine::DebugGui& gui, const char* title);
    void DrawMainMenu(engine::DebugGui& gui);
    void DrawLogin(engine::DebugGui& gui);
    void DrawStatistics(engine::DebugGui& gui);
    void DrawPlayerData(engine::DebugGui& gui);
    void DrawUser(engine::DebugGui& gui);
    void DrawLeaderboards(engine::DebugGui& gui);
    void DrawItems(engine::DebugGui& gui);
    void DrawContent(engine::DebugGui& gui);

    // A button (pressed by the pointer or the script); a button whose tooltip is `call`.
    bool Button(engine::DebugGui& gui, std::string_view label, bool warning = false);
    bool CallButton(engine::DebugGui& gui, std::string_view label, std::string_view call,
                    bool warning = false);
    // A text field or a numeric field after its caption.
    void TextField(engine::DebugGui& gui, std::string_view label, std::string& value,
                   bool secret = false);
    void NumberField(engine::DebugGui& gui, std::string_view label, std::int32_t& value);

    GUIType screen_ = GUIType::None;
    DeviceType device_ = DeviceType::Editor;
    APIType api_ = APIType::Client;
    Fields fields_;
    std::shared_ptr<Results> results_ = std::make_shared<Results>();
    std::string tooltip_;
    std::string hovered_; // the tooltip found while this frame is drawn
    std::optional<std::string> press_;
    std::optional<std::pair<std::string, std::string>> typed_;
    std::vector<std::string> buttons_, buttons_drawing_;
};
