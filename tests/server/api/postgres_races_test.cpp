// Two service instances on one PostgreSQL racing each other for one name, identity or player,
// and an instance whose connections the server dropped while they sat idle.
//
// The races are made certain rather than likely: a connection of the test's own holds the
// table the racers write in SHARE mode, so that each reads what it decides on and then waits at
// its write; the test lets them go once both wait.
#include "server/api/backend_api.h"
#include "server/store/postgres_connection.h"
#include "tests/support/throwaway_postgres.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using backend_service::ApiResponse;
using backend_service::BackendApi;
using backend_service::store::PgConnection;
using nlohmann::json;
using testing_support::ThrowawayPostgres;

// The request is filled in by position, with the body as text and the session ticket third. Logins
// and registrations leave the ticket empty.
ApiResponse send(BackendApi& api, const std::string& route, const json& body,
                 const std::string& ticket = "") {
    return api.handle({route, body.dump(), ticket, "", "127.0.0.1"});
}

// What an answer says: "OK" or the error's name.
std::string outcome(const ApiResponse& response) {
    if (response.status == 200) {
        return "OK";
    }
    // An answer without an error field gives its whole body instead, so that a failed comparison
    // shows what came back.
    return json::parse(response.body).value("error", response.body);
}

std::string data_text(const ApiResponse& response, const std::string& field) {
    // A missing data object or field gives empty text instead of an exception.
    return json::parse(response.body).value("data", json::object()).value(field, "");
}

// Either racer may win, so outcomes are compared in sorted order. Expected pairs written as plain
// vectors must be in that order already: NameNotAvailable before OK, and OK before
// UsernameNotAvailable.
std::vector<std::string> sorted(std::vector<std::string> outcomes) {
    std::sort(outcomes.begin(), outcomes.end());
    return outcomes;
}

bool newly_created(const ApiResponse& response) {
    return json::parse(response.body).value("data", json::object()).value("NewlyCreated", false);
}

// Two BackendApi objects on one database address stand for two running instances. The third
// connection, sql_, belongs to the test: it holds the lock in race(), counts rows and prepares or
// disturbs the database behind the instances' backs.
class PostgresRaces : public testing::Test {
protected:
    void SetUp() override {
        cluster_ = ThrowawayPostgres::shared();
        if (cluster_ == nullptr) {
            // A skip in SetUp keeps the test body from running, so the pointers left null below
            // are not used.
            GTEST_SKIP() << "no PostgreSQL for the tests: " << ThrowawayPostgres::why_not();
        }
        // The cluster is shared but each test gets a database of its own, which is why the tests
        // can expect exact row counts.
        url_ = cluster_->url(cluster_->fresh_database());
        backend_service::ApiSettings settings;
        settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
        settings.database_connections = 2;
        first_ = std::make_unique<BackendApi>(url_, settings);
        second_ = std::make_unique<BackendApi>(url_, settings);
        sql_ = std::make_unique<PgConnection>(url_, "the test's connection");
    }

    // Runs `one` and `other` at once, each held at its first write into `table` until both
    // are there (or finished without writing); returns their answers' outcomes, sorted.
    std::vector<std::string> race(const std::string& table, const std::function<ApiResponse()>& one,
                                  const std::function<ApiResponse()>& other) {
        // PostgreSQL keeps a table lock until the transaction ends and refuses LOCK TABLE outside
        // one, so the lock lasts from here to the COMMIT.
        sql_->execute("BEGIN");
        // SHARE mode lets plain reads through but blocks INSERT, UPDATE and DELETE. The table must
        // be one that both racers write, and one they reach only after the reads they decide on.
        // The name goes into the SQL as it stands, so pass only names written in the tests.
        sql_->execute("LOCK TABLE " + table + " IN SHARE MODE");
        std::atomic<int> finished = 0;
        // Sized beforehand so that each thread fills its own element and the vector never moves.
        // The elements are read only after both joins.
        std::vector<ApiResponse> answers(2);
        // An exception that leaves this function would end the whole test program, since
        // std::thread does not hand it to the joining thread.
        std::thread first([&] {
            answers[0] = one();
            ++finished;
        });
        std::thread second([&] {
            answers[1] = other();
            ++finished;
        });
        // A racer refused before it writes never waits for the lock, so finished ones count as
        // well. One waiting and one finished is enough to go on; without that the loop would never
        // end.
        while (waiting() + finished < 2) {
            std::this_thread::yield();
        }
        // Must come before the joins, as the waiting threads cannot finish while the lock is held.
        sql_->execute("COMMIT");
        first.join();
        second.join();
        return sorted({outcome(answers[0]), outcome(answers[1])});
    }

    // Connections of this database waiting for a lock.
    int waiting() {
        // The lock the test holds is granted and so is not counted. PostgreSQL lists a wait for
        // another transaction to end without a database, so such a wait is not counted either.
        // Race on a table where both sides stop at the table lock.
        auto q = sql_->query("SELECT count(*) FROM pg_locks WHERE NOT granted AND database = "
                             "(SELECT oid FROM pg_database WHERE datname = current_database())");
        q.step();
        return static_cast<int>(q.integer(0));
    }

    std::int64_t count(const std::string& table) {
        auto q = sql_->query("SELECT count(*) FROM " + table);
        q.step();
        return q.integer(0);
    }

    // Creates the player at the first login with an id and finds the same player afterwards. Call
    // it outside race(): a login writes too, and would wait for a lock that this same thread
    // holds.
    std::string login(BackendApi& api, const std::string& custom_id) {
        const ApiResponse response = send(api, "Client/LoginWithCustomID",
                                          {{"CustomId", custom_id}, {"CreateAccount", true}});
        EXPECT_EQ(response.status, 200) << response.body;
        return data_text(response, "SessionTicket");
    }

    ThrowawayPostgres* cluster_ = nullptr;
    std::string url_;
    std::unique_ptr<BackendApi> first_;
    std::unique_ptr<BackendApi> second_;
    std::unique_ptr<PgConnection> sql_;
};

json registration(const std::string& username, const std::string& email,
                  const std::string& display_name = "") {
    json body = {{"Username", username}, {"Email", email}, {"Password", "secret-words"}};
    // The display name is sent only when given, so that tests about usernames and emails cannot
    // clash on it.
    if (!display_name.empty()) {
        body["DisplayName"] = display_name;
    }
    return body;
}

TEST_F(PostgresRaces, TheLoserOfATakenUsernameOrEmailHearsWhichOneWasTaken) {
    struct Case {
        json one;
        json other;
        std::string refusal;
    };
    // Each pair clashes in one field only, and there by letter case alone: Rose and rose with
    // different emails, then one email in two spellings with different usernames. The refusal must
    // therefore name that field, whichever side loses.
    const std::vector<Case> cases = {
        {registration("Rose", "rose@example.com"), registration("rose", "other@example.com"),
         "UsernameNotAvailable"},
        {registration("tulip", "tulip@example.com"), registration("lily", "TULIP@example.com"),
         "EmailAddressNotAvailable"},
    };
    for (const Case& c : cases) {
        const auto outcomes = race(
            "accounts", [&] { return send(*first_, "Client/RegisterPlayFabUser", c.one); },
            [&] { return send(*second_, "Client/RegisterPlayFabUser", c.other); });
        EXPECT_EQ(outcomes, sorted({"OK", c.refusal})) << c.one.dump();
    }
    // Four registrations ran and two won, one for each pair.
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_EQ(count("players"), 2); // the losers' players went with their transactions

    // A logged-in player adding a username another is adding at once.
    const std::string daisy = login(*first_, "daisy");
    const std::string iris = login(*second_, "iris");
    const auto outcomes = race(
        "accounts",
        [&] {
            // The emails differ, so the username petal is all the two can clash on. Here the write
            // adds to a player who exists already, instead of creating one.
            return send(*first_, "Client/AddUsernamePassword", registration("petal", "a@b.co"),
                        daisy);
        },
        [&] {
            return send(*second_, "Client/AddUsernamePassword", registration("petal", "c@d.co"),
                        iris);
        });
    EXPECT_EQ(outcomes, (std::vector<std::string>{"OK", "UsernameNotAvailable"}));
}

TEST_F(PostgresRaces, OneNewIdentityLoggedInTwiceAtOnceMakesOnePlayer) {
    struct Case {
        std::string route;
        std::string field;
        std::string table;
    };
    const std::vector<Case> cases = {
        {"Client/LoginWithCustomID", "CustomId", "custom_ids"},
        {"Client/LoginWithAndroidDeviceID", "AndroidDeviceId", "android_devices"},
    };
    // The number of players expected so far. It goes up by one for each route, to 1 and then 2,
    // though every race sends two logins.
    std::int64_t players = 0;
    for (const Case& c : cases) {
        const json body = {{c.field, "new-" + c.table}, {"CreateAccount", true}};
        ApiResponse one;
        ApiResponse other;
        const auto outcomes = race(
            c.table, [&] { return one = send(*first_, c.route, body); },
            [&] { return other = send(*second_, c.route, body); });
        EXPECT_EQ(outcomes, (std::vector<std::string>{"OK", "OK"})) << c.route;
        EXPECT_EQ(data_text(one, "PlayFabId"), data_text(other, "PlayFabId")) << c.route;
        EXPECT_EQ(count("players"), ++players) << c.route;
        // Two flags that differ mean that exactly one of the logins reports a new player.
        EXPECT_NE(newly_created(one), newly_created(other))
            << c.route << ": only the winner created the player";
    }

    // Two players linking one device at once: without ForceLink the second is refused.
    const std::string daisy = login(*first_, "daisy");
    const std::string iris = login(*second_, "iris");
    const json link = {{"AndroidDeviceId", "shared-phone"}};
    EXPECT_EQ(race(
                  "android_devices",
                  [&] { return send(*first_, "Client/LinkAndroidDeviceID", link, daisy); },
                  [&] { return send(*second_, "Client/LinkAndroidDeviceID", link, iris); }),
              sorted({"LinkedDeviceAlreadyClaimed", "OK"}));
}

TEST_F(PostgresRaces, TwoPlayersTakingOneDisplayNameAtOnceLeaveItToOne) {
    // Usernames and emails differ, and the display names differ only in case, so Bloom and BLOOM
    // must count as one name.
    const auto registered = race(
        "players",
        [&] {
            return send(*first_, "Client/RegisterPlayFabUser",
                        registration("poppy", "poppy@example.com", "Bloom"));
        },
        [&] {
            return send(*second_, "Client/RegisterPlayFabUser",
                        registration("violet", "violet@example.com", "BLOOM"));
        });
    EXPECT_EQ(registered, (std::vector<std::string>{"NameNotAvailable", "OK"}));

    const std::string daisy = login(*first_, "daisy");
    const std::string iris = login(*second_, "iris");
    // The same clash between players who exist already: this time the racers change rows instead
    // of adding them, and SHARE mode holds those writes back as well.
    const auto renamed = race(
        "players",
        [&] {
            return send(*first_, "Client/UpdateUserTitleDisplayName", {{"DisplayName", "Petal"}},
                        daisy);
        },
        [&] {
            return send(*second_, "Client/UpdateUserTitleDisplayName", {{"DisplayName", "petal"}},
                        iris);
        });
    EXPECT_EQ(renamed, (std::vector<std::string>{"NameNotAvailable", "OK"}));
}

// One player's item used up from two instances at once: the second sees what the first left.
TEST_F(PostgresRaces, OneItemUsedFromTwoInstancesAtOnceIsUsedOnce) {
    // A potion has three uses, and the chest opens with the key and holds a potion. The numbers in
    // the two races below rest on this.
    const json catalog = json::array({
        {{"ItemId", "potion"},
         {"VirtualCurrencyPrices", {{"GM", 1}}},
         {"Consumable", {{"UsageCount", 3}}}},
        {{"ItemId", "key"}, {"VirtualCurrencyPrices", {{"GM", 1}}}},
        {{"ItemId", "chest"},
         {"VirtualCurrencyPrices", {{"GM", 1}}},
         {"Container", {{"KeyItemId", "key"}, {"ItemContents", {"potion"}}}}},
    });
    // Comes before the login that creates the player, who needs the starting 10 gems to buy three
    // things at 1 each.
    first_->apply_seed(
        {{"virtualCurrencies",
          {{{"CurrencyCode", "GM"}, {"DisplayName", "Gems"}, {"InitialDeposit", 10}}}},
         {"catalogs", {{{"CatalogVersion", "Main"}, {"Catalog", catalog}}}}});
    const std::string ticket = login(*first_, "rose");
    const auto buy = [&](const std::string& item) {
        const ApiResponse bought = send(
            *first_, "Client/PurchaseItem",
            {{"ItemId", item}, {"Price", 1}, {"VirtualCurrency", "GM"}, {"CatalogVersion", "Main"}},
            ticket);
        EXPECT_EQ(bought.status, 200) << bought.body;
        return json::parse(bought.body)["data"]["Items"][0].value("ItemInstanceId", "");
    };
    const std::string potion = buy("potion");
    const std::string chest = buy("chest");
    const std::string key = buy("key");

    // Each request takes two of three uses. If both went by the count they read before waiting,
    // both would succeed; the second has to see the one use left and be refused.
    const json consume = {{"ItemInstanceId", potion}, {"ConsumeCount", 2}};
    EXPECT_EQ(race(
                  "item_instances",
                  [&] { return send(*first_, "Client/ConsumeItem", consume, ticket); },
                  [&] { return send(*second_, "Client/ConsumeItem", consume, ticket); }),
              sorted({"OK", "NoRemainingUses"}));

    // Opening uses up the chest and the key, so the second request no longer finds the chest, and
    // its contents are granted once.
    const json unlock = {{"ContainerItemInstanceId", chest}, {"KeyItemInstanceId", key}};
    EXPECT_EQ(race(
                  "item_instances",
                  [&] { return send(*first_, "Client/UnlockContainerInstance", unlock, ticket); },
                  [&] { return send(*second_, "Client/UnlockContainerInstance", unlock, ticket); }),
              sorted({"OK", "ContainerNotOwned"}));
    EXPECT_EQ(count("item_instances"), 2); // the potion with one use left, and the chest's
}

// Two players posting a new statistic each when the title has room for one more: one is left.
TEST_F(PostgresRaces, TwoNewStatisticsAtOnceKeepTheTitleWithinItsLimit) {
    first_->apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});
    // Filling in 999 names directly leaves room for one more, as the final count of 1000 shows.
    sql_->execute(
        "INSERT INTO statistics (name) SELECT 'filler' || n FROM generate_series(1, 999) n");
    const std::string daisy = login(*first_, "daisy");
    const std::string iris = login(*second_, "iris");
    const auto post = [](BackendApi& api, const std::string& name, const std::string& ticket) {
        return send(api, "Client/UpdatePlayerStatistics",
                    {{"Statistics", {{{"StatisticName", name}, {"Value", 1}}}}}, ticket);
    };
    // The two names differ, so no uniqueness rule can stop the second one. Only a count made after
    // the first is in place can refuse it.
    EXPECT_EQ(race(
                  "statistics", [&] { return post(*first_, "gold", daisy); },
                  [&] { return post(*second_, "gems", iris); }),
              sorted({"InvalidParams", "OK"}));
    EXPECT_EQ(count("statistics"), 1000);
}

// One player logging in on two instances at once keeps within the sessions a player may hold.
TEST_F(PostgresRaces, TwoLoginsAtOnceKeepThePlayersSessionsWithinTheirLimit) {
    // Replaces the instances from SetUp with ones that allow two sessions for each player. The two
    // logins that follow fill that allowance before the race starts.
    backend_service::ApiSettings settings;
    settings.sessions_per_player = 2;
    first_ = std::make_unique<BackendApi>(url_, settings);
    second_ = std::make_unique<BackendApi>(url_, settings);
    login(*first_, "rose");
    login(*first_, "rose");
    const json again = {{"CustomId", "rose"}};
    // Neither login is refused at the limit: older sessions make way. Four logins in all leave two
    // sessions.
    EXPECT_EQ(race(
                  "sessions", [&] { return send(*first_, "Client/LoginWithCustomID", again); },
                  [&] { return send(*second_, "Client/LoginWithCustomID", again); }),
              sorted({"OK", "OK"}));
    EXPECT_EQ(count("sessions"), 2);
}

// Instances started at once with one seed file each apply it; its news is added once.
TEST_F(PostgresRaces, TwoInstancesApplyingOneSeedAtOnceAddItsNewsOnce) {
    const json seed = {
        {"news",
         {{{"Title", "Spring"}, {"Body", "New flowers"}, {"Timestamp", "2026-04-01T12:00:00Z"}}}}};
    // The function race() wants an answer from each side and applying a seed gives none, so an
    // empty one stands in. The outcomes are ignored, and the row count decides.
    const auto applied = [&seed](BackendApi& api) {
        api.apply_seed(seed);
        return ApiResponse{};
    };
    race(
        "news", [&] { return applied(*first_); }, [&] { return applied(*second_); });
    EXPECT_EQ(count("news"), 1);
}

TEST_F(PostgresRaces, ConnectionsTheServerDroppedWhileIdleReconnectOnTheNextRequest) {
    const std::string ticket = login(*first_, "rose");
    // Ends every connection to this database except the one that runs the query, so sql_ stays
    // usable. The 5000 is the longest wait for each, in milliseconds.
    const auto drop_connections = [this] {
        // Waits until each is gone, so that the next request meets a dead connection.
        sql_->execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                      "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    };
    drop_connections();
    const ApiResponse read = send(*first_, "Client/GetUserData", json::object(), ticket);
    EXPECT_EQ(read.status, 200) << read.body;
    // Dropped again before each request, because the one before has just reconnected. Without this
    // the write would run on a live connection and prove nothing.
    drop_connections();
    const ApiResponse write =
        send(*first_, "Client/UpdateUserData", {{"Data", {{"Save", "abc"}}}}, ticket);
    EXPECT_EQ(write.status, 200) << write.body;
    drop_connections();
    // The other instance has made no request in this test so far, so its very first one meets the
    // dropped connections.
    EXPECT_EQ(outcome(send(*second_, "Client/LoginWithCustomID", {{"CustomId", "rose"}})), "OK");
}

} // namespace
