// One simulated player: logs in with a custom id of its own, then plays a weighted mix of data
// writes and reads, statistic posts, leaderboard reads and purchases against its instance until
// the run's time or request budget is spent, one request in flight. Afterwards it reads its
// data, statistics and wallet back through another instance and checks them against what the
// service acknowledged.
#pragma once

#include "apps/florimbo-load/load_ledger.h"
#include "apps/florimbo-load/load_stats.h"
#include "apps/florimbo-load/service_connection.h"

#include <boost/asio/awaitable.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace load {

using Clock = std::chrono::steady_clock;

// What every player of a run shares.
struct RunContext {
    std::string title_id;
    std::string catalog; // the catalogue purchases come from; empty: the default one
    std::chrono::milliseconds think{0};
    std::chrono::milliseconds timeout{10'000};
    Clock::time_point deadline;
    std::uint64_t request_cap = 0; // 0: no cap
    std::atomic<std::uint64_t> issued{0};
    RunStats stats;       // the load itself
    RunStats check_stats; // the read-back afterwards
    int players = 0;
    std::atomic<int> done{0};             // players whose coroutine has ended
    std::atomic<Clock::rep> last_done{0}; // when the last of them ended, in Clock ticks
};

// The data keys players write and the statistic they post.
inline constexpr int kDataKeys = 5;
inline constexpr const char* kStatisticName = "LoadScore";

// The text a data write stores for `counter`, and the counter read back from one (-1 for a
// text that is not one of ours).
std::string data_value(std::int64_t counter);
std::int64_t data_counter(const std::string& value);

// What a player does next.
enum class PlayerAction { Write, Read, Post, Statistics, Around, Top, Inventory, Purchase };

class Player {
public:
    Player(std::string custom_id, std::uint64_t seed, ConnectionPool& home, ConnectionPool& check);

    boost::asio::awaitable<void> play(RunContext& run);
    boost::asio::awaitable<void> verify(RunContext& run);

    // After verify: the writes whose value was checked, those that did not read back (each
    // described), and whether every read-back got an answer.
    int acknowledged_writes() const;
    const std::vector<std::string>& lost() const { return lost_; }
    bool verified() const { return verified_; }
    const std::string& custom_id() const { return custom_id_; }

private:
    struct Reply {
        bool sent = false;     // false once the run's time or requests are spent
        bool answered = false; // an HTTP answer came
        bool ok = false;       // and it was a success
        unsigned status = 0;   // the answer's HTTP status
        nlohmann::json data;   // the success's "data"
    };
    // A purchase this player can make: the first catalogue item with a virtual-currency price.
    struct PurchasePlan {
        std::string item_id;
        std::string currency;
        std::int64_t price = 0;
        std::int64_t units = 1; // uses one purchase adds
    };
    struct Wallet {
        std::int64_t balance = 0;
        std::int64_t units = 0;
    };

    // `counted`: a request of the load, under the run's budget and in its figures; otherwise a
    // read-back request, in the check's figures, sent whatever the budget.
    boost::asio::awaitable<Reply> call(RunContext& run, ConnectionPool& pool,
                                       const std::string& route, const nlohmann::json& body,
                                       bool counted);
    // Repeats a read-back a few times while it gets no answer or a 5xx/429.
    boost::asio::awaitable<Reply> read_back(RunContext& run, const std::string& route,
                                            const nlohmann::json& body);
    boost::asio::awaitable<void> pause(RunContext& run, std::chrono::milliseconds length);
    boost::asio::awaitable<bool> log_in(RunContext& run);
    boost::asio::awaitable<void> find_purchase(RunContext& run);

    std::pair<std::string, nlohmann::json> read_request(PlayerAction action);
    boost::asio::awaitable<bool> write_data(RunContext& run);
    boost::asio::awaitable<bool> post_statistic(RunContext& run);
    boost::asio::awaitable<bool> purchase(RunContext& run);

    std::optional<Wallet> wallet_of(const nlohmann::json& inventory) const;
    static WriteOutcome outcome_of(const Reply& reply);

    std::string custom_id_;
    std::mt19937_64 random_;
    ConnectionPool& home_;
    ConnectionPool& check_;
    std::string ticket_;
    std::int64_t counter_ = 0;
    std::optional<PurchasePlan> plan_;
    Wallet start_wallet_;
    std::int64_t balance_left_ = 0; // what the player may still spend, by its own count

    SlotLedger data_;
    SlotLedger statistics_;
    TallyLedger spent_;
    TallyLedger units_;

    std::vector<std::string> lost_;
    bool verified_ = true;
};

} // namespace load
