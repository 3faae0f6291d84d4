// The game's backend facade against the real service on loopback: the embedded service on a
// free port, the libcurl client polled by the frame loop.
#include "engine/net/curl_http_client.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"
#include "game/core/coins.h"
#include "server/embedded/embedded_service.h"
#include "server/service/backend_service.h"
#include "server/tls/self_signed_certificate.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using engine::LogLevel;
namespace Login = VelmoraServer::Login;
namespace Data = VelmoraServer::Data::Client;
namespace Statistics = VelmoraServer::Statistics::Client;
namespace Leaderboard = VelmoraServer::Leaderboard::Client;
namespace User = VelmoraServer::User::Client;

// Runs the game's static backend calls over real HTTP against a service in the same process, and
// judges them by what the callbacks receive and what the client's log holds. A test first builds a
// Service in its own temporary folder, then a Game pointed at its URL, so the game is destroyed
// before the service it talks to. The static calls name no client, so the tests keep one
// BackendClient alive at a time, using scopes or an explicit reset. A call's outcome arrives while
// frames run: callbacks set local flags, and run_until drives frames until those flags are set.
struct Service {
    testing_support::TempDir folder;
    // Declared after the folder, so it is destroyed first. It is a pointer because the options
    // have to be filled in before the service can be built.
    std::unique_ptr<backend_service::BackendService> service;

    // Turning allow_statistics off leaves out the whole seed file, so the service then starts
    // without title data as well as without the statistics setting.
    explicit Service(const std::string& name, bool allow_statistics = true, bool https = false)
        : folder(name) {
        backend_service::ServiceOptions options;
        if (https) {
            const auto files = backend_service::generate_self_signed_certificate(folder / "tls");
            options.cert_file = files.certificate;
            options.key_file = files.private_key;
        }
        // Port 0 asks the system for a free port, so tests running side by side do not collide.
        // The address is known only once the service runs, which is why url() asks the service for
        // it.
        options.port = 0;
        options.database = folder / "backend.db";
        options.api.title_id = "F10B0";
        options.log = [](const std::string&) {};
        if (allow_statistics) {
            // The stream is a temporary: it is flushed and closed at the end of this statement, so
            // the file is complete before the service is given its path.
            std::ofstream(folder / "seed.json")
                << R"({"titleData":{"ItemsManager+TitleData":"{}"},)"
                   R"("titleSettings":{"allowClientToPostPlayerStatistics":true}})";
            options.seed_file = folder / "seed.json";
        }
        service = std::make_unique<backend_service::BackendService>(options);
        service->start();
    }
    std::string url() const { return service->base_url(); }
    ~Service() {
        service->stop(); // before its folder goes
    }
};

// One game client: an engine whose frame loop polls a libcurl client pointed at the service.
struct Game {
    // Member order matters: the client uses this engine's log and the HTTP client below, and is
    // destroyed before both.
    testing_support::TestEngine t;
    engine::CurlHttpClient http;
    std::unique_ptr<BackendClient> client;

    // The device string is the player's identity: a second Game with the same string on the same
    // service logs in to the same account.
    Game(const std::string& base_url, const std::string& device, engine::HttpSettings settings = {})
        : http(settings) {
        client = std::make_unique<BackendClient>(
            t.engine.log(), http,
            BackendSettings{base_url, "F10B0", "GuestProbe Sandboxes", device});
        t.engine.set_network(&http);
    }
    // Runs before any member is destroyed, so the engine lets go of the HTTP client while it still
    // exists.
    ~Game() { t.engine.set_network(nullptr); }

    // Runs frames (with a little real time between them) until `done` or 10 s of wall time.
    template <typename Done> bool run_until(Done done) { return t.run_frames_until(done); }
    bool log_in() {
        bool done = false;
        // Success and failure both end the wait, so a refused login returns at once instead of
        // using up the time limit; isLogged() then tells the two apart.
        Login::Android([&] { done = true; }, [&] { done = true; });
        return run_until([&] { return done; }) && Login::isLogged();
    }
};

TEST(FacadeAgainstService, DeviceLoginCreatesTheAccountOnceAndKeepsTheSession) {
    Service service("login");
    Game game(service.url(), "device-1");
    EXPECT_FALSE(Login::isLogged());
    ASSERT_TRUE(game.log_in());
    const std::string first_id = Login::playFabID();
    EXPECT_FALSE(first_id.empty());
    // Read before the second login, so the single line expected is the one from the first.
    const auto lines = game.t.log.texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Login: ")) << lines[0];
    // The login line is written to the log, but the session's ticket must not appear in it.
    EXPECT_EQ(lines[0].find("SessionTicket"), std::string::npos) << lines[0];

    // The same device again: the same account.
    ASSERT_TRUE(game.log_in());
    EXPECT_EQ(Login::playFabID(), first_id);
}

TEST(FacadeAgainstService, AnUnknownDeviceWithoutCreateAccountIsRefused) {
    Service service("refused");
    Game game(service.url(), "never-seen");
    bool failed = false;
    // The leading false asks for a login that does not create an account, unlike the two-callback
    // form used by log_in(), which does.
    Login::Android(
        false, [] {}, [&] { failed = true; });
    ASSERT_TRUE(game.run_until([&] { return failed; }));
    EXPECT_EQ(Login::playFabID(), "");
    EXPECT_FALSE(Login::isLogged());
    // The failure is reported twice over: to the caller's callback, and as one error line that
    // carries the service's error name.
    const auto errors = game.t.log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Login Error: ")) << errors[0];
    EXPECT_NE(errors[0].find("AccountNotFound"), std::string::npos) << errors[0];
}

TEST(FacadeAgainstService, SavedRecordsReadBackWithTheirStamp) {
    Service service("data");
    Game game(service.url(), "device-2");
    ASSERT_TRUE(game.log_in());
    // The typed form files the record under the key "Coins", as the read below shows; the map form
    // uses the keys it is given. Together they make the two entries expected later.
    Data::SetUserData(Coins{3, 250, 1});
    Data::SetUserData(TextMap{{"GoldManager+UserData", R"({"gold":20000})"}});
    // The writes are given no callbacks, so the log is the only sign that they finished. A failed
    // write would leave the count short of three and end in a timeout.
    ASSERT_TRUE(game.run_until([&] {
        return game.t.log.texts(LogLevel::Info).size() == 3; // login and two writes
    }));
    std::optional<UserDataMap> entries;
    Data::GetUserData([&](const UserDataMap& got) { entries = got; }, [] {});
    std::optional<Coins> coins;
    bool typed_done = false;
    // This read is started while the untyped one is still open, so each has its own completion
    // mark and the wait needs both.
    Data::GetUserData<Coins>([&](std::optional<Coins> got) {
        coins = got;
        typed_done = true;
    });
    ASSERT_TRUE(game.run_until([&] { return entries && typed_done; }));
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at("GoldManager+UserData").Value, R"({"gold":20000})");
    // The absolute value accepts a stamp slightly ahead of this clock as well as one behind it.
    const auto age = std::chrono::system_clock::now() - entries->at("Coins").LastUpdated;
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
    EXPECT_EQ(coins, (Coins{3, 250, 1}));
    EXPECT_TRUE(game.t.log.contains("Successfully updated user data"));
    EXPECT_TRUE(game.t.log.contains("Data Loaded"));
}

TEST(FacadeAgainstService, TitleDataAndAnEmptyStore) {
    Service seeded("title");
    Game game(seeded.url(), "device-3");
    ASSERT_TRUE(game.log_in());
    std::optional<TextMap> title;
    Data::GetTitlesData([&](const TextMap& got) { title = got; }, [] {});
    ASSERT_TRUE(game.run_until([&] { return title.has_value(); }));
    EXPECT_EQ(title->at("ItemsManager+TitleData"), "{}");
    // The first client goes before the second is built, so the static calls below belong to the
    // second game.
    game.client.reset();

    Service empty("untitled", false);
    Game other(empty.url(), "device-3");
    ASSERT_TRUE(other.log_in());
    bool no_keys = false;
    // An empty store is reported through the second callback, not as an empty map.
    Data::GetTitlesData([](const TextMap&) { FAIL() << "an empty store has no map"; },
                        [&] { no_keys = true; });
    ASSERT_TRUE(other.run_until([&] { return no_keys; }));
    EXPECT_TRUE(other.t.log.contains("No keys"));
}

TEST(FacadeAgainstService, TheGoldStatisticRanksPlayersFromZero) {
    Service service("ranking");
    // Each pass ends with its Game destroyed, so the next player logs in with a client of its own.
    for (const auto& [device, gold] : {std::pair{"rich", 3000}, std::pair{"poor", 10}}) {
        Game game(service.url(), device);
        ASSERT_TRUE(game.log_in());
        bool posted = false;
        Statistics::UpdateStatistic("Gold Earned", 0, gold, [&] { posted = true; });
        ASSERT_TRUE(game.run_until([&] { return posted; }));
    }
    // The same device as in the loop, hence the same account: the board still holds two players,
    // not three.
    Game game(service.url(), "poor");
    ASSERT_TRUE(game.log_in());
    std::vector<PlayerLeaderboardEntry> top;
    std::vector<PlayerLeaderboardEntry> mine;
    bool top_done = false;
    bool mine_done = false;
    Leaderboard::GetLeaderboard(
        "Gold Earned", 10,
        [&](const auto& got) {
            top = got;
            top_done = true;
        },
        [&] { top_done = true; });
    // With room for one row, the board around the player is the player's own row. Its position
    // still counts from the top of the whole board: 1 here, behind "rich" at 0.
    Leaderboard::GetLeaderboardAroundPlayer(
        "Gold Earned", 1,
        [&](const auto& got) {
            mine = got;
            mine_done = true;
        },
        [&] { mine_done = true; });
    ASSERT_TRUE(game.run_until([&] { return top_done && mine_done; }));
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].StatValue, 3000);
    EXPECT_EQ(top[0].Position, 0);
    EXPECT_EQ(top[1].Position, 1);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].PlayFabId, Login::playFabID());
    EXPECT_EQ(mine[0].Position, 1);
    EXPECT_EQ(mine[0].StatValue, 10);
}

TEST(FacadeAgainstService, ANamedFriendSharesTheFriendBoardAndARefusedNameChangesNothing) {
    Service service("friends");
    std::string rose_id;
    {
        Game rose(service.url(), "rose");
        ASSERT_TRUE(rose.log_in());
        rose_id = Login::playFabID();
        bool named = false;
        std::string handed_on;
        const engine::Connection profile = rose.client->onDisplayNameChanged.connect(
            [&](std::string_view name) { handed_on = name; });
        // The listener gets the name as it was passed in, spaces included, while the log and the
        // later friend records show it trimmed to "Rose".
        User::UpdateDisplayName(" Rose ", [&] { named = true; });
        bool posted = false;
        Statistics::UpdateStatistic("Gold Earned", 0, 500, [&] { posted = true; });
        ASSERT_TRUE(rose.run_until([&] { return named && posted; }));
        EXPECT_EQ(handed_on, " Rose ");
        EXPECT_TRUE(rose.t.log.contains("The player's display name is now: Rose"));
    }
    Game lily(service.url(), "lily");
    ASSERT_TRUE(lily.log_in());
    bool refused = false;
    // "ROSE" collides with "Rose", so names are compared without regard to case.
    User::UpdateDisplayName(
        "ROSE", [] { FAIL() << "the name is taken"; }, [&] { refused = true; });
    ASSERT_TRUE(lily.run_until([&] { return refused; }));
    EXPECT_NE(lily.t.log.texts(LogLevel::Error).back().find("NameNotAvailable"), std::string::npos);

    User::AddFriendByPlayFabID(rose_id);
    // The call takes no callback here, so the log line is what shows that the friendship exists
    // before the friend lists are read.
    ASSERT_TRUE(lily.run_until([&] { return lily.t.log.contains("Friend added: True"); }));
    std::vector<FriendInfo> friends;
    bool listed = false;
    User::GetFriends(false, false, [&](const std::vector<FriendInfo>& got) {
        friends = got;
        listed = true;
    });
    std::vector<PlayerLeaderboardEntry> board;
    bool ranked = false;
    Leaderboard::GetFriendsLeaderboard("Gold Earned", 10, [&](const auto& got) {
        board = got;
        ranked = true;
    });
    std::optional<UserAccountInfo> account;
    User::GetAccountInfoByPlayFabID(rose_id, [&](const UserAccountInfo& got) { account = got; });
    ASSERT_TRUE(lily.run_until([&] { return listed && ranked && account; }));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].TitleDisplayName, "Rose");
    ASSERT_EQ(board.size(), 1u); // lily has no value yet
    EXPECT_EQ(board[0].DisplayName, "Rose");
    EXPECT_EQ(board[0].StatValue, 500);
    EXPECT_EQ(account->TitleInfo.DisplayName, "Rose");
    // The account belongs to another player, and its email comes back empty.
    EXPECT_TRUE(account->PrivateInfo.Email.empty());
}

TEST(FacadeAgainstService, WithoutASessionCallsFailWithTheServicesError) {
    Service service("nosession");
    Game game(service.url(), "device-4");
    bool failed = false;
    // No login comes first. The request is refused by the service, and the line starts with
    // "Error: " where a failed login has "Login Error: ".
    Leaderboard::GetLeaderboard(
        "Gold Earned", 10, [](const auto&) {}, [&] { failed = true; });
    ASSERT_TRUE(game.run_until([&] { return failed; }));
    const auto errors = game.t.log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Error: ")) << errors[0];
    EXPECT_NE(errors[0].find("NotAuthenticated"), std::string::npos) << errors[0];
}

TEST(FacadeAgainstService, OverHttpsTheClientTrustsOnlyTheConfiguredCertificate) {
    Service service("https", true, true);
    ASSERT_TRUE(service.service->base_url().starts_with("https://"));
    {
        Game untrusting(service.url(), "device-6"); // the system's CAs do not know this certificate
        bool failed = false;
        Login::Android([] {}, [&] { failed = true; });
        ASSERT_TRUE(untrusting.run_until([&] { return failed; }));
        EXPECT_FALSE(Login::isLogged());
    }
    engine::HttpSettings trusting;
    // A self-signed certificate is its own authority, so the file the service presents also serves
    // as the CA file. It has to be set before the Game is built, since the HTTP client takes its
    // settings at construction.
    trusting.ca_file = (service.folder / "tls" / "florimbo-backend.crt").string();
    Game game(service.url(), "device-6", trusting);
    EXPECT_TRUE(game.log_in());
}

TEST(FacadeAgainstService, TheEmbeddedServiceKeepsItsDatabaseInTheDataFolderAndTakesStatistics) {
    const testing_support::TempDir folder("embedded");
    {
        // No seed file is supplied here, so the statistic posted below is accepted on the embedded
        // service's own settings.
        const auto service = backend_service::start_embedded_service(folder.path(), "F10B0");
        Game game(service->base_url(), "device-7");
        ASSERT_TRUE(game.log_in());
        bool posted = false;
        Statistics::UpdateStatistic("Gold Earned", 0, 42, [&] { posted = true; });
        ASSERT_TRUE(game.run_until([&] { return posted; }));
    }
    // Checked after the game and the service are gone; the outer folder outlives both.
    EXPECT_TRUE(std::filesystem::exists(folder / backend_service::kEmbeddedDatabase));
}

TEST(FacadeAgainstService, AServiceThatIsNotThereIsAnErrorNotSilence) {
    testing_support::TestEngine t;
    engine::HttpSettings settings;
    // Well under the frame loop's 10 s limit, so even a connection that hangs is reported as a
    // failure before the loop gives up.
    settings.connect_timeout = std::chrono::milliseconds(2000);
    engine::CurlHttpClient http{settings};
    BackendClient client(t.engine.log(), http,
                         BackendSettings{"http://127.0.0.1:9", "F10B0", "x", "device-5"});
    t.engine.set_network(&http);
    bool failed = false;
    Login::Android([] {}, [&] { failed = true; });
    // The result is not asserted here: an early return would skip detaching the HTTP client from
    // the engine. The flag is checked after that.
    t.run_frames_until([&] { return failed; });
    t.engine.set_network(nullptr);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Login::isLogged());
}

} // namespace
