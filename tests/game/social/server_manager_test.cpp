// The player profile: its save record written and read back (an unreadable change date allowing
// a change at once), the nickname trimmed and changed through the backend at most once a
// calendar day and only while logged in, the privacy consent kept in the local store across
// starts, and the addresses the policy link and the rating open.
#include "game/social/server_manager.h"

#include "engine/storage/local_store.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::year;

// Local time is two hours ahead of UTC, so that a local day differs from the UTC day.
constexpr auto kOffset = std::chrono::minutes(120);
// 2024-05-05 10:00 local.
const auto kFifthOfMay = sys_days{year(2024) / 5 / 5} + 8h;

struct Profile : ::testing::Test {
    testing_support::TempDir folder{"profile"};
    std::filesystem::path file = folder / "store.db";
    testing_support::TestEngine t;
    testing_support::ScriptedHttpClient http;
    engine::SetWallClock clock{kFifthOfMay, kOffset};
    std::unique_ptr<engine::LocalStore> local;
    BackendClient client{t.engine.log(), http,
                         BackendSettings{"http://backend.test", "F10B0", "x", "d"}};
    DataManager store{t.engine};
    std::unique_ptr<ServerManager> profile;
    // As the assembly connects it: the names the backend took reach the profile.
    engine::Connection names = client.onDisplayNameChanged.connect(
        [this](std::string_view name) { profile->DisplayNameChanged(name); });

    Profile() {
        std::string error;
        local = engine::LocalStore::open(file, error);
        t.engine.set_local_store(local.get());
        t.engine.set_wall_clock(&clock);
        t.engine.set_network(&http);
        store.onAwake();
        Start();
    }
    ~Profile() override {
        t.engine.set_network(nullptr);
        t.engine.set_local_store(nullptr);
        local.reset();
    }

    // A new start of the profile, as the boot object gives it.
    void Start() {
        profile.reset(); // one profile at a time, as Instance expects
        profile = std::make_unique<ServerManager>(t.engine);
        profile->onAwake();
        profile->onStart();
    }
    // The profile's record taken from the local store, as a start without a login does.
    void Load() {
        store.hasServerPriority = false;
        store.onLoadUserData.publish();
    }
    std::string Saved() {
        store.canSave = true;
        DataManager::SaveAllUserData();
        return local->get_string("ServerManager+UserData").value_or("(none)");
    }
    void LogIn() {
        http.answer_data("LoginWithAndroidDeviceID", {{"PlayFabId", "P1"}, {"SessionTicket", "T"}});
        VelmoraServer::Login::Android([] {});
        t.clock.run_frames(1);
    }
    int DisplayNameRequests() const {
        int count = 0;
        for (const auto& request : http.requests()) {
            count += request.url.ends_with("/UpdateUserTitleDisplayName") ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Profile, TheRecordIsWrittenOnlyOnceLoadedAndReadsBackWhole) {
    EXPECT_EQ(Saved(), "(none)"); // a reset profile never overwrites a stored one
    Load();
    // A fresh record, applied as a first start applies it.
    EXPECT_EQ(Saved(), R"({"t":false,"r":false,"rt":1,"cb":false,"idf":[],)"
                       R"("chn":"05/04/2024 10:00:00"})");

    local->set_string("ServerManager+UserData",
                      R"({"t":true,"r":true,"rt":4,"cb":true,"idf":["garden","seeds"],)"
                      R"("chn":"05/05/2024 09:30:00"})");
    Start();
    Load();
    EXPECT_TRUE(ServerManager::isRated);
    EXPECT_TRUE(ServerManager::isCookiesChecked);
    EXPECT_EQ(profile->numOfRateTimes, 4);
    EXPECT_EQ(profile->idsFollow, (std::vector<std::string>{"garden", "seeds"}));
    EXPECT_FALSE(profile->CanChangeName()); // changed earlier today
    EXPECT_EQ(Saved(), R"({"t":false,"r":true,"rt":4,"cb":true,"idf":["garden","seeds"],)"
                       R"("chn":"05/05/2024 09:30:00"})");
}

TEST_F(Profile, AChangeDateThatCannotBeReadAllowsAChangeAtOnce) {
    local->set_string("ServerManager+UserData", R"({"chn":"yesterday-ish"})");
    Load();
    EXPECT_TRUE(profile->CanChangeName());
    EXPECT_EQ(nlohmann::json::parse(Saved())["chn"], "05/04/2024 10:00:00");
}

TEST_F(Profile, SetNameDropsTheBlanksAroundTheNameAndTellsOnce) {
    int told = 0;
    const auto listening = profile->onUsernameChanged.connect([&] { ++told; });
    profile->SetName(" \t Rose Garden \n");
    EXPECT_EQ(ServerManager::nickName(), "Rose Garden");
    EXPECT_EQ(told, 1);
    profile->SetName("   ");
    EXPECT_EQ(ServerManager::nickName(), "");
}

TEST_F(Profile, ANameChangeGoesToTheBackendOnlyWhileLoggedInAndOnceADay) {
    int results = 0;
    int errors = 0;
    const auto result = [&] { ++results; };
    const auto error = [&] { ++errors; };

    profile->NameChanged("Rosalind", result, error); // not logged in: dropped
    EXPECT_EQ(DisplayNameRequests(), 0);

    LogIn();
    http.answer_error("UpdateUserTitleDisplayName", 400, "NameNotAvailable", 1058, "taken");
    profile->NameChanged("Rosalind", result, error);
    t.clock.run_frames(1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ServerManager::nickName(), ""); // a refused name changes nothing
    EXPECT_TRUE(profile->CanChangeName());

    http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "Rosalind"}});
    profile->NameChanged("Rosalind", result, error);
    t.clock.run_frames(1);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(ServerManager::nickName(), "Rosalind");
    EXPECT_EQ(profile->lastChangeOfName, (engine::LocalDateTime{2024, 5, 5, 10, 0, 0}));

    profile->NameChanged("Rosa", result, error); // the same day: dropped without a callback
    t.clock.run_frames(1);
    EXPECT_EQ(DisplayNameRequests(), 2);
    EXPECT_EQ(results + errors, 2);

    // The current nickname is sent again without the day rule.
    http.answer_data("UpdateUserTitleDisplayName", {{"DisplayName", "Rosalind"}});
    profile->SaveNameToServer(result, error);
    t.clock.run_frames(1);
    EXPECT_EQ(DisplayNameRequests(), 3);
    EXPECT_EQ(results, 2);
}

TEST_F(Profile, TheNameMayChangeAgainOnAnyOtherCalendarDay) {
    struct Case {
        const char* when;
        std::chrono::sys_seconds utc; // local time is two hours later
        bool allowed;
    };
    const sys_days fifth = sys_days{year(2024) / 5 / 5};
    const std::vector<Case> cases = {
        {"later the same day", fifth + 21h + 59min, false},
        {"the next day at midnight", fifth + 22h, true},
        {"the same day of the next month", sys_days{year(2024) / 6 / 5} + 8h, true},
        {"the same day of the next year", sys_days{year(2025) / 5 / 5} + 8h, true},
        {"an earlier day (the clock went back)", fifth - 3h, true},
    };
    profile->lastChangeOfName = {2024, 5, 5, 10, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        clock.set(c.utc);
        EXPECT_EQ(profile->CanChangeName(), c.allowed);
    }
}

TEST_F(Profile, AcceptingThePrivacyPolicyLastsForLaterStarts) {
    EXPECT_FALSE(profile->PrivacyAccepted());
    EXPECT_EQ(profile->privacyAccepted, 0);
    profile->AcceptPrivacyPolicy();
    EXPECT_EQ(profile->privacyAccepted, 1);
    EXPECT_EQ(local->get_int(ServerManager::kPrivacyKey), 1);
    Start();
    EXPECT_TRUE(profile->PrivacyAccepted());
}

TEST_F(Profile, ThePolicyLinkAndTheRatingOpenTheirAddresses) {
    profile->settings = {"https://florimbo.test/privacy", "com.test.florimbo"};
    std::vector<std::string> events;
    engine::Connections listening;
    listening += profile->onPrivacyPolicyOpened.connect([&] { events.push_back("policy"); });
    listening += profile->onAppRated.connect([&] { events.push_back("rated"); });
    listening += profile->onSocialFollow.connect(
        [&](const std::string& id) { events.push_back("follow " + id); });

    profile->ShowPrivacyPolicy();
    profile->RateApp();
    profile->RateApp(); // rated before: the store opens, but the event is not raised again
    profile->NotRateApp();
    profile->SocialFollow("garden");
    profile->SocialFollow("garden");

    EXPECT_EQ(t.engine.headless_device().opened_urls(),
              (std::vector<std::string>{"https://florimbo.test/privacy",
                                        "market://details?id=com.test.florimbo",
                                        "market://details?id=com.test.florimbo"}));
    EXPECT_EQ(events, (std::vector<std::string>{"policy", "rated", "follow garden"}));
    EXPECT_TRUE(ServerManager::isRated);
    EXPECT_EQ(profile->numOfRateTimes, 1);
    EXPECT_EQ(profile->idsFollow, std::vector<std::string>{"garden"});
}

} // namespace
