// The options panel's rank: the player's place, or "-" without an entry. Its rename: refused with
// its toast for each reason (a name too short, a second change the same day, the nickname already
// held, the backend saying no), the field showing the nickname again every time, and a change the
// backend takes toasted and shown.
#include "game/options/options_menu_ui.h"

#include "engine/device/wall_clock.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"
#include "game/ranking/leaderboard_manager.h"
#include "game/social/server_manager.h"
#include "game/ui/alerter.h"
#include "game/ui/options_manager.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// 2024-05-05 10:00 local, two hours ahead of UTC.
const auto kFifthOfMay = std::chrono::sys_days{std::chrono::year(2024) / 5 / 5} + 8h;

// Each test starts logged in and already holding "Rosalind", the name a refusal has to put back.
// Members are destroyed in reverse order, so the engine, declared first, outlives the managers
// built on it, and `http` outlives the client that uses it.
struct Rename : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    engine::SetWallClock clock{kFifthOfMay, 120min};
    BackendClient client{t.engine.log(), http,
                         BackendSettings{"http://backend.test", "F10B0", "x", "d"}};
    DataManager store{t.engine};
    ServerManager profile{t.engine};
    OptionsManager options{t.engine};
    LeaderboardManager ranking{t.engine};
    // Carries a name the backend has accepted from the client to the profile, which is how
    // nickName() changes after a rename. Declared after both, so it is destroyed before either.
    engine::Connection names = client.onDisplayNameChanged.connect(
        [this](std::string_view name) { profile.DisplayNameChanged(name); });
    // Gives every toast node a Text, which Toast() reads without checking for null. The alerter
    // keeps a pointer to this template.
    engine::Template toast{"Toast",
                           [](engine::Node& node) { node.add_component<engine::ui::Text>(); }};
    Alerter* alerter = nullptr;
    OptionsMenuUI* menu = nullptr;
    engine::ui::InputField* field = nullptr;

    Rename() {
        t.engine.set_wall_clock(&clock);
        t.engine.set_network(&http);
        store.onAwake();
        profile.onAwake();
        options.onAwake();
        ranking.onStart();
        t.scene().create_node("Host").add_component<RoutineHost>();
        alerter = &t.scene().create_node("Alerts").add_component<Alerter>();
        alerter->alertTemplate = &toast;
        engine::Node& panel = t.scene().create_node("OptionsScreen");
        menu = &panel.add_component<OptionsMenuUI>();
        field = &panel.create_child("NicknameField").add_component<engine::ui::InputField>();
        menu->nicknameField = field;
        menu->rankText = &panel.create_child("Rank").add_component<engine::ui::Text>();
        t.clock.run_frames(1);
        LogIn();
        // The answer is queued before Submit sends the request. This first rename goes through the
        // same path the tests use.
        http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "Rosalind"}});
        Submit("Rosalind");
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_EQ(Toast(), "Alert_Name");
        EXPECT_EQ(ServerManager::nickName(), "Rosalind");
    }
    // The scene goes while the toast template and managers its components use still exist. The
    // engine's network pointer is cleared because `http` is destroyed before the engine.
    ~Rename() override {
        t.engine.scenes().unload_everything();
        t.engine.set_network(nullptr);
    }

    void LogIn() {
        http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P1"}, {"SessionTicket", "T"}});
        VelmoraServer::Login::Android([] {});
        t.clock.run_frames(1);
    }
    // The player types `name` and leaves the field; the backend's answer comes a frame later.
    void Submit(const std::string& name) {
        // The text has to be in place before end_edit, which is what submits it.
        field->set_text(name);
        field->end_edit();
        t.clock.run_frames(1);
    }
    // The toast of the nickname alerts (without a language manager, the text id itself).
    std::string Toast() const {
        // A missing toast becomes "(none)", so it shows up as a failed comparison instead of a
        // null dereference.
        engine::Node* shown = alerter->ToastFor(OptionsMenuUI::kAlertId);
        return shown != nullptr ? shown->get_component<engine::ui::Text>()->text() : "(none)";
    }
};

TEST_F(Rename, EachRefusalHasItsToastAndPutsTheNicknameBack) {
    struct Case {
        const char* why;
        const char* typed;
        bool nextDay;
        bool backendRefuses;
        const char* toast;
    };
    // "Rosal" has five letters and is refused, while the six of "Jürgen" pass in the next test, so
    // the two together fix the minimum at six. A name already held and a name the backend refuses
    // share one toast.
    const Case cases[] = {
        {"five characters", "Rosal", true, false, "Alert_Characters"},
        {"empty", "", true, false, "Alert_Characters"},
        {"the same calendar day", "Rosamund", false, false, "Alert_Day"},
        {"the nickname already held", "Rosalind", true, false, "Alert_NameUse"},
        {"the backend says no", "Rosamund", true, true, "Alert_NameUse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set anew for each case. The clock stands at 10:00 on 5 May, so the first value is a day
        // earlier and the second only an hour earlier, on the same date.
        profile.lastChangeOfName = c.nextDay ? engine::LocalDateTime{2024, 5, 4, 10, 0, 0}
                                             : engine::LocalDateTime{2024, 5, 5, 9, 0, 0};
        // Only the last case reaches the backend's answer; the other refusals are expected with
        // none queued.
        if (c.backendRefuses) {
            http.answer_error("UpdateUserTitleDisplayName", 400, "NameNotAvailable", 1058, "taken");
        }
        Submit(c.typed);
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(options.lastRenameResult, c.toast);
        // What was typed must be gone from the field, and the profile must be unchanged, which
        // also lets the next case start from "Rosalind".
        EXPECT_EQ(field->text(), "Rosalind");
        EXPECT_EQ(ServerManager::nickName(), "Rosalind");
    }
}

TEST_F(Rename, ANameTheBackendTakesIsShownAndToasted) {
    // The fixture has already renamed once, so the last change is moved to the day before to keep
    // the one-a-day rule out of this test.
    profile.lastChangeOfName = engine::LocalDateTime{2024, 5, 4, 10, 0, 0};
    http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "Jürgen"}});
    Submit("Jürgen"); // six letters, seven bytes
    EXPECT_EQ(Toast(), "Alert_Name");
    EXPECT_EQ(field->text(), "Jürgen");
    EXPECT_EQ(ServerManager::nickName(), "Jürgen");
}

TEST_F(Rename, TheRankShowsThePlaceOrADashWithoutAnEntry) {
    // An empty list is a successful answer without an entry for the player, not an error.
    http.answer_data("GetLeaderboardAroundPlayer", {{"Leaderboard", nlohmann::json::array()}});
    menu->RefreshStats();
    t.clock.run_frames(1);
    EXPECT_EQ(menu->rankText->text(), "-");
    EXPECT_FALSE(ranking.canRefreshOptions()); // a second showing within 120 s asks nothing

    // Two clocks are involved: run_for passes play time, which ends the 120 s cool-down, while the
    // device clock moves only when told to. Both go 121 s, just past the limit.
    t.clock.run_for(121.0);
    clock.advance(121s);
    // Fatal, because without the flag the next showing would ask nothing and the text would stay
    // "-".
    ASSERT_TRUE(ranking.canRefreshOptions());
    // Positions count from zero, so 6 is shown as place 7.
    http.answer_data("GetLeaderboardAroundPlayer", {{"Leaderboard",
                                                     {{{"Position", 6},
                                                       {"PlayFabId", "P1"},
                                                       {"DisplayName", "Rosalind"},
                                                       {"StatValue", 1100000}}}}});
    menu->RefreshStats();
    t.clock.run_frames(1);
    EXPECT_EQ(menu->rankText->text(), "7");
}

} // namespace
