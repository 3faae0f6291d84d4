// florimbo-load: its bad flags, a short run against a real service on a temporary database that
// must end with no error and no lost write (through two addresses, so that the read-back goes
// through the other one), a read-back through an instance that lacks the data, a run against
// nothing, and the read-back's comparison and the latency percentiles as units.
#include "apps/florimbo-load/latency_histogram.h"
#include "apps/florimbo-load/load_ledger.h"
#include "tests/apps/backend_process.h"
#include "tests/apps/game_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using load::SlotLedger;
using load::TallyLedger;
using load::WriteOutcome;

// The arguments are pasted in as text after the program's path with no quoting added, so a caller
// passes several flags in one string and separates them with spaces.
game_process::CommandRun RunLoad(const std::string& arguments) {
    return game_process::RunCommand(std::string(FLORIMBO_LOAD_BINARY) + " " + arguments);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Parsing is told not to throw, so a file that is absent or holds broken JSON comes back as a
// discarded value. A caller has to check the type before it indexes into the result.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// A title with statistics open to clients and a coin that buys a stackable token.
constexpr const char* kLoadSeed = R"({
  "titleSettings": {"allowClientToPostPlayerStatistics": true},
  "virtualCurrencies": [{"CurrencyCode": "LC", "DisplayName": "Coins", "InitialDeposit": 50}],
  "catalogs": [{"CatalogVersion": "Load", "Catalog": [{"ItemId": "token",
    "VirtualCurrencyPrices": {"LC": 3}, "Consumable": {"UsageCount": 1}, "IsStackable": true}]}]
})";

TEST(FlorimboLoad, BadFlagsAreNamedAndExitWithTwo) {
    testing_support::TempDir folder;
    // Each pair holds the arguments and the flag that the output must name. The values fail in
    // different ways: zero or negative numbers, text or a fraction where a whole number is wanted,
    // a flag with no value, another scheme, a port above 65535, an address with no host, and paths
    // under the fresh folder that nobody created.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--bogus", "--bogus"},
        {"--players 0", "--players"},
        {"--players two", "--players"},
        {"--seconds 0", "--seconds"},
        {"--requests 1.5", "--requests"},
        {"--connections 0", "--connections"},
        {"--threads 65", "--threads"},
        {"--think-ms -1", "--think-ms"},
        {"--timeout 0", "--timeout"},
        {"--url", "--url"},
        {"--url ftp://127.0.0.1:1", "--url"},
        {"--url http://127.0.0.1:99999", "--url"},
        {"--url http://:80", "--url"},
        {"--json " + (folder / "missing" / "figures.json").string(), "--json"},
        {"--ca-file " + (folder / "missing.pem").string(), "--ca-file"},
    };
    // Status 2 stands for a command line that was refused. The tests below expect 1 from a run
    // whose flags were fine but whose requests or read-back failed, so the two must stay distinct.
    for (const auto& [arguments, flag] : cases) {
        const auto run = RunLoad(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_TRUE(Contains(run.output, flag)) << arguments << "\n" << run.output;
    }
    const auto help = RunLoad("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    for (const char* flag : {"--url", "--players", "--seconds", "--requests", "--connections",
                             "--think-ms", "--title-id", "--seed", "--insecure-tls", "--json"}) {
        EXPECT_TRUE(Contains(help.output, flag)) << flag;
    }
}

TEST(FlorimboLoad, AShortRunAgainstTheServiceHasNoErrorsAndLosesNoWrite) {
    testing_support::TempDir folder;
    const fs::path seed = folder / "seed.json";
    std::ofstream(seed) << kLoadSeed;
    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // real port is known only from what the service prints.
    backend_process::BackendProcess service({"--listen", "127.0.0.1:0", "--db",
                                             (folder / "backend.db").string(), "--seed",
                                             seed.string(), "--access-log", "off"});
    // This wait has to come before the port is read, because the port is taken from the output
    // collected so far.
    ASSERT_TRUE(service.wait_for_output(")\n")) << service.output();
    const std::string url =
        "http://127.0.0.1:" + std::to_string(backend_process::listening_port(service.output()));

    const fs::path figures = folder / "figures.json";
    // The slash that opens the next piece of text belongs to the second address, so one service is
    // given under two spellings. The 600 requests are meant to end the run, with 120 seconds as a
    // ceiling for slow machines; the exact count checked below would fail if time ran out first.
    // The catalog's name must match the version in the seed.
    const auto run = RunLoad("--url " + url + " --url " + url +
                             "/ --players 6 --requests 600 --seconds 120 --connections 2 "
                             "--catalog Load --seed 5 --json " +
                             figures.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "lost writes: 0")) << run.output;
    EXPECT_TRUE(Contains(run.output, "errors by kind: none")) << run.output;

    const nlohmann::json report = ReadJson(figures);
    // Stops here if the report could not be read, since the lookups below need an object.
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["all"]["requests"], 600);
    EXPECT_EQ(report["all"]["errors"], 0);
    EXPECT_EQ(report["lostWrites"], 0);
    EXPECT_EQ(report["unverifiedPlayers"], 0);
    // Six players' data keys and statistic, and the wallets of those that bought.
    EXPECT_GE(report["checkedValues"], 12) << report.dump(2);
    // The defaults turn a route that is absent from the report into zero requests, so the check
    // fails with the route's name instead of an exception.
    for (const char* route :
         {"LoginWithCustomID", "UpdateUserData", "GetUserData", "UpdatePlayerStatistics",
          "GetLeaderboardAroundPlayer", "GetLeaderboard", "GetCatalogItems", "PurchaseItem"}) {
        EXPECT_GT(report["routes"].value(route, nlohmann::json::object()).value("requests", 0), 0)
            << route << "\n"
            << run.output;
    }
    // Six players and six logins: each player signs in once and keeps that session for the whole
    // run.
    EXPECT_EQ(report["routes"]["LoginWithCustomID"]["requests"], 6);
    EXPECT_GT(report["all"]["p99Ms"].get<double>(), 0.0);
}

TEST(FlorimboLoad, PlayersThatTheOtherInstanceCannotReadBackFailTheRun) {
    // Two services on databases of their own: what the players wrote on one is not on the other,
    // where the read-back goes.
    testing_support::TempDir folder;
    const fs::path seed = folder / "seed.json";
    std::ofstream(seed) << kLoadSeed;
    std::vector<std::unique_ptr<backend_process::BackendProcess>> services;
    std::string urls;
    for (const char* name : {"one.db", "two.db"}) {
        // Each service is held by pointer, so it stays in place when the vector grows, and both
        // keep running until the test ends. They share one seed file and differ only in their
        // databases.
        services.push_back(std::make_unique<backend_process::BackendProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", (folder / name).string(),
                                     "--seed", seed.string(), "--access-log", "off"}));
        ASSERT_TRUE(services.back()->wait_for_output(")\n")) << services.back()->output();
        urls += " --url http://127.0.0.1:" +
                std::to_string(backend_process::listening_port(services.back()->output()));
    }
    const auto run = RunLoad(urls + " --players 2 --requests 40 --seconds 60");
    EXPECT_EQ(run.status, 1) << run.output;
    // The count equals the number of players, so neither of them was found on the other service.
    EXPECT_TRUE(Contains(run.output, "2 players could not be read back")) << run.output;
    EXPECT_TRUE(Contains(run.output, "HTTP 400 AccountNotFound")) << run.output;
}

TEST(FlorimboLoad, ARunWhereEveryRequestFailsExitsWithOneAndSaysWhy) {
    // Nothing listens on port 1 of loopback: every login is refused a connection.
    const auto run = RunLoad("--url http://127.0.0.1:1 --players 2 --requests 4 --seconds 30");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "transport: Connection refused")) << run.output;
}

TEST(LoadLedger, AValueReadsBackWhenItIsTheLastAcknowledgedOrALaterUnansweredOne) {
    // The writes are recorded in the order listed. An empty read means that the slot was absent
    // from the read-back, which is different from reading zero.
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, WriteOutcome>> writes;
        std::optional<std::int64_t> read;
        bool lost;
    };
    // With 1 acknowledged and then 2 unanswered, both 1 and 2 are accepted, as the second write
    // may or may not have landed. With the order of outcomes reversed, reading 1 is a loss,
    // because the acknowledged 2 replaced it.
    const std::vector<Case> cases = {
        {"the last acknowledged",
         {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Acknowledged}},
         2,
         false},
        {"an older acknowledged",
         {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Acknowledged}},
         1,
         true},
        {"nothing after an acknowledged", {{1, WriteOutcome::Acknowledged}}, std::nullopt, true},
        {"an unanswered later one",
         {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Unknown}},
         2,
         false},
        {"the acknowledged before an unanswered",
         {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Unknown}},
         1,
         false},
        {"an unanswered one superseded",
         {{1, WriteOutcome::Unknown}, {2, WriteOutcome::Acknowledged}},
         1,
         true},
        {"a refused one", {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Refused}}, 2, true},
        {"the acknowledged before a refused",
         {{1, WriteOutcome::Acknowledged}, {2, WriteOutcome::Refused}},
         1,
         false},
        {"nothing when nothing was acknowledged",
         {{1, WriteOutcome::Unknown}},
         std::nullopt,
         false},
        {"a value never sent", {{1, WriteOutcome::Unknown}}, 7, true},
    };
    for (const Case& test : cases) {
        SlotLedger ledger;
        for (const auto& [value, outcome] : test.writes) {
            ledger.record("Load0", value, outcome);
        }
        std::map<std::string, std::int64_t> read_back;
        if (test.read) {
            read_back["Load0"] = *test.read;
        }
        std::vector<std::string> lost;
        ledger.check(read_back, lost);
        EXPECT_EQ(lost.size(), test.lost ? 1U : 0U) << test.name;
        // The size check above does not stop the test, so an empty list must be ruled out before
        // its first entry is read.
        if (test.lost && !lost.empty()) {
            EXPECT_TRUE(Contains(lost[0], "Load0: read ")) << lost[0];
        }
    }
}

// Two acknowledged writes of 3 set the floor at 6, and the unanswered one raises the ceiling to 9.
// The refused one moves neither bound, so 3 falls short and 12 is too much.
TEST(LoadLedger, ATallyReadsBackBetweenTheAcknowledgedTotalAndThatPlusTheUnanswered) {
    TallyLedger spent;
    spent.record(3, WriteOutcome::Acknowledged);
    spent.record(3, WriteOutcome::Acknowledged);
    spent.record(3, WriteOutcome::Refused);
    spent.record(3, WriteOutcome::Unknown);
    std::string why;
    for (const std::int64_t sound : {6, 9}) {
        EXPECT_TRUE(spent.check(sound, "spent LC", why)) << sound << ": " << why;
    }
    for (const std::int64_t lost : {3, 12}) {
        EXPECT_FALSE(spent.check(lost, "spent LC", why)) << lost;
    }
    // The text is that of the last failed check, so 12 has to come last in the loop above.
    EXPECT_EQ(why, "spent LC: read a change of 12, acknowledged 6 (+ up to 3 unanswered)");
}

TEST(LatencyHistogram, PercentilesAreWithinABucketOfTheSamples) {
    load::LatencyHistogram histogram;
    // An empty histogram answers 0 for a percentile.
    EXPECT_EQ(histogram.at(0.5), 0U);
    // Each value from 1 to 100,000 is added once, so a share of the samples maps straight to a
    // value: 0.9 lies near 90,000. The tolerance below is 2 percent of that, or 1,800.
    for (std::uint64_t micros = 1; micros <= 100'000; ++micros) {
        histogram.add(micros);
    }
    // One far outlier sets the maximum while leaving the 0.99 share near 99,000.
    histogram.add(5'000'000);
    EXPECT_EQ(histogram.count(), 100'001U);
    EXPECT_EQ(histogram.max(), 5'000'000U);
    for (const auto& [share, expected] :
         std::vector<std::pair<double, double>>{{0.5, 50'000}, {0.9, 90'000}, {0.99, 99'000}}) {
        EXPECT_NEAR(static_cast<double>(histogram.at(share)), expected, expected * 0.02) << share;
    }
    EXPECT_EQ(histogram.at(1.0), 5'000'000U) << "the top is the largest sample, not its bucket's";
    load::LatencyHistogram small;
    small.add(7);
    // Merging adds the counts, 1 + 100,001, and the lowest share then gives 1 from the merged
    // samples rather than the 7 that was there first.
    small.merge(histogram);
    EXPECT_EQ(small.count(), 100'002U);
    EXPECT_EQ(small.at(0.0), 1U);
}

} // namespace
