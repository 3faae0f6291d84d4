// The simulated player's script and its read-back.
#include "apps/florimbo-load/load_player.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>

namespace load {

namespace net = boost::asio;
using nlohmann::json;

namespace {

// Plays one simulated player: it logs in, picks something to buy, then repeats weighted random
// actions until the run's deadline or request cap, entering each write in a ledger. Afterwards
// verify() reads the same data through the `check_` pool and compares it with the ledgers.
// Requests go out through call(), whose Reply tells "not sent" from "no answer" and "answered";
// the end of play and the outcome of a write both hang on that difference. A player awaits each
// request before the next, which the ledgers rely on.
constexpr int kReadBackTries = 4;
constexpr std::size_t kDataValueLength = 64;

// These are weights that happen to add up to 100. pick_action() sums them itself, so one can
// change without the others.
constexpr std::array<std::pair<PlayerAction, int>, 8> kPlayerMix = {{
    {PlayerAction::Write, 30},
    {PlayerAction::Read, 20},
    {PlayerAction::Post, 15},
    {PlayerAction::Statistics, 5},
    {PlayerAction::Around, 10},
    {PlayerAction::Top, 10},
    {PlayerAction::Inventory, 5},
    {PlayerAction::Purchase, 5},
}};

PlayerAction pick_action(std::mt19937_64& random) {
    int total = 0;
    for (const auto& [action, weight] : kPlayerMix) {
        total += weight;
    }
    // Each entry passed takes its weight off the roll: 55 leaves 25 after Write and 5 after Read,
    // and 5 is below 15, so it picks Post.
    int roll = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const auto& [action, weight] : kPlayerMix) {
        if (roll < weight) {
            return action;
        }
        roll -= weight;
    }
    // Not reached, as the roll is below the sum of the weights; it gives the function a result on
    // every path.
    return PlayerAction::Read;
}

std::string data_key(int index) {
    return "Load" + std::to_string(index);
}

// The member `key` of `object`; null when `object` is no object or has none (json::value
// throws on a non-object, and an answer is outside input).
json member(const json& object, const char* key) {
    if (!object.is_object()) {
        return json();
    }
    const auto found = object.find(key);
    return found == object.end() ? json() : *found;
}

// Anything but a whole number gives the fallback, even 3.0, which the parser holds as a
// floating-point number.
std::int64_t whole_of(const json& value, std::int64_t fallback) {
    return value.is_number_integer() ? value.get<std::int64_t>() : fallback;
}

} // namespace

// Writes 7 as "n=7;" followed by dots up to 64 characters, for data_counter() to read back. The
// std::max keeps resize() from cutting a longer text.
std::string data_value(std::int64_t counter) {
    std::string value = "n=" + std::to_string(counter) + ";";
    value.resize(std::max(value.size(), kDataValueLength), '.');
    return value;
}

// Gives -1 for text that data_value() did not write. The ';' has to follow the digits directly, so
// "n=12", cut from "n=123;", is not taken for 12.
std::int64_t data_counter(const std::string& value) {
    if (value.rfind("n=", 0) != 0) {
        return -1;
    }
    std::int64_t counter = -1;
    const char* end = value.data() + value.size();
    const auto parsed = std::from_chars(value.data() + 2, end, counter);
    return parsed.ec == std::errc{} && parsed.ptr != end && *parsed.ptr == ';' ? counter : -1;
}

Player::Player(std::string custom_id, std::uint64_t seed, ConnectionPool& home,
               ConnectionPool& check)
    : custom_id_(std::move(custom_id)), random_(seed), home_(home), check_(check) {}

// Counts slots, not requests: a key written ten times counts once. All purchases together add one,
// as soon as one of them was acknowledged or went unanswered.
int Player::acknowledged_writes() const {
    return data_.acknowledged() + statistics_.acknowledged() + (spent_.empty() ? 0 : 1);
}

// A request that was never sent would come out as Unknown too, so callers test `sent` first and
// record nothing in that case.
WriteOutcome Player::outcome_of(const Reply& reply) {
    if (reply.ok) {
        return WriteOutcome::Acknowledged;
    }
    return reply.answered ? WriteOutcome::Refused : WriteOutcome::Unknown;
}

// Only counted calls are held to the deadline and the cap and enter run.stats. The read-back
// passes false, so it can still ask after the deadline, and its results go to check_stats.
net::awaitable<Player::Reply> Player::call(RunContext& run, ConnectionPool& pool,
                                           const std::string& route, const json& body,
                                           bool counted) {
    Reply reply;
    if (counted) {
        if (Clock::now() >= run.deadline) {
            co_return reply;
        }
        // fetch_add gives each request its own number: with a cap of 100, those that draw 0 to 99
        // go out. A cap of 0 means none. The deadline is tested first, so a late call uses up no
        // number.
        if (run.request_cap != 0 && run.issued.fetch_add(1) >= run.request_cap) {
            co_return reply;
        }
    }
    // Set before a connection is asked for, so that having none counts as a failed request and
    // does not end the player's run.
    reply.sent = true;
    RunStats& stats = counted ? run.stats : run.check_stats;
    ServiceConnection* connection = co_await pool.acquire();
    if (connection == nullptr) {
        stats.failed(route, "no connection");
        co_return reply;
    }
    // Started after acquire(), so waiting for a free connection is not part of the measured
    // latency.
    const auto started = Clock::now();
    const Answer answer =
        co_await connection->post("/Client/" + route, body.dump(), ticket_, run.timeout);
    pool.release(connection);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    if (!answer.failure.empty()) {
        stats.failed(route, answer.failure);
        co_return reply;
    }
    reply.answered = true;
    reply.status = answer.status;
    // The last argument turns exceptions off: a broken body becomes a discarded value, which is no
    // object and so fails the test for success.
    const json parsed = json::parse(answer.body, nullptr, false);
    std::string kind;
    // The HTTP status and the `code` inside the body both have to be 200. `kind` stays empty on
    // success.
    if (answer.status == 200 && parsed.is_object() && member(parsed, "code") == 200) {
        reply.ok = true;
        reply.data = parsed.value("data", json::object());
    } else {
        kind = "HTTP " + std::to_string(answer.status);
        if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string()) {
            kind += " " + parsed["error"].get<std::string>();
        } else if (answer.status == 200) {
            kind += " (not a success wrapper)";
        }
    }
    stats.answered(route, static_cast<std::uint64_t>(micros.count()), kind);
    co_return reply;
}

net::awaitable<void> Player::pause(RunContext& run, std::chrono::milliseconds length) {
    if (length.count() <= 0) {
        co_return;
    }
    net::steady_timer timer(co_await net::this_coro::executor);
    // Cut at the deadline, so that a long think time does not hold up the end of the run.
    timer.expires_at(std::min(Clock::now() + length, run.deadline));
    co_await timer.async_wait(net::as_tuple(net::use_awaitable));
}

// Gives false only when call() sends nothing more, at the deadline or the cap. Until then every
// failed login is tried again.
net::awaitable<bool> Player::log_in(RunContext& run) {
    json body = {{"CustomId", custom_id_}, {"CreateAccount", true}};
    if (!run.title_id.empty()) {
        body["TitleId"] = run.title_id;
    }
    while (true) {
        const Reply reply = co_await call(run, home_, "LoginWithCustomID", body, true);
        if (!reply.sent) {
            co_return false;
        }
        if (reply.ok && member(reply.data, "SessionTicket").is_string()) {
            ticket_ = reply.data["SessionTicket"].get<std::string>();
            co_return true;
        }
        // A refused login is an error of the run; try again after a breath, not in a spin.
        co_await pause(run, std::max(run.think, std::chrono::milliseconds(100)));
    }
}

// Reads the two amounts a purchase changes: the balance in the plan's currency and the units held
// of its item. Gives nothing without a plan or when either part of the answer is malformed; a
// currency that is not listed counts as 0.
std::optional<Player::Wallet> Player::wallet_of(const json& inventory) const {
    const json currencies = member(inventory, "VirtualCurrency");
    if (!plan_ || !currencies.is_object()) {
        return std::nullopt;
    }
    Wallet wallet;
    wallet.balance = whole_of(currencies.value(plan_->currency, json()), 0);
    const json items = member(inventory, "Inventory");
    if (!items.is_array()) {
        return std::nullopt;
    }
    for (const json& item : items) {
        if (item.is_object() && member(item, "ItemId") == plan_->item_id) {
            // The same item may be listed more than once, so its uses are added up; an entry
            // without RemainingUses counts as one unit.
            wallet.units += whole_of(member(item, "RemainingUses"), 1);
        }
    }
    return wallet;
}

// Takes the first item with a whole, positive price in a currency other than "RM". Finding none is
// no error: plan_ stays empty and play() reads the inventory wherever it would have bought.
net::awaitable<void> Player::find_purchase(RunContext& run) {
    json body = json::object();
    if (!run.catalog.empty()) {
        body["CatalogVersion"] = run.catalog;
    }
    const Reply catalogue = co_await call(run, home_, "GetCatalogItems", body, true);
    if (!catalogue.ok || !member(catalogue.data, "Catalog").is_array()) {
        co_return;
    }
    for (const json& item : catalogue.data["Catalog"]) {
        const json prices = member(item, "VirtualCurrencyPrices");
        if (!member(item, "ItemId").is_string() || !prices.is_object()) {
            continue;
        }
        for (const auto& [currency, price] : prices.items()) {
            if (currency != "RM" && price.is_number_integer() && price.get<std::int64_t>() > 0) {
                const json consumable = member(item, "Consumable");
                plan_ = PurchasePlan{
                    item["ItemId"].get<std::string>(), currency, price.get<std::int64_t>(),
                    consumable.is_object() ? whole_of(member(consumable, "UsageCount"), 1) : 1};
                break;
            }
        }
        if (plan_) {
            break;
        }
    }
    if (!plan_) {
        co_return;
    }
    // Asked after the plan is chosen, because wallet_of() needs it, and before the first purchase,
    // because verify() measures the change from this wallet.
    const Reply inventory = co_await call(run, home_, "GetUserInventory", json::object(), true);
    const auto wallet = inventory.ok ? wallet_of(inventory.data) : std::nullopt;
    if (!wallet) {
        plan_.reset(); // without the balance it started from, a purchase cannot be checked
        co_return;
    }
    start_wallet_ = *wallet;
    balance_left_ = wallet->balance;
}

net::awaitable<bool> Player::write_data(RunContext& run) {
    // A vector, not an array: GCC 12 cannot keep a std::array in a coroutine's frame.
    std::vector<int> keys(kDataKeys);
    std::iota(keys.begin(), keys.end(), 0);
    // Taking the first `count` of the shuffled keys gives distinct ones, so one request does not
    // write the same key twice.
    std::shuffle(keys.begin(), keys.end(), random_);
    const int count = std::uniform_int_distribution<int>(1, 3)(random_);
    json data = json::object();
    std::vector<std::pair<std::string, std::int64_t>> written;
    for (int i = 0; i < count; ++i) {
        const std::string key = data_key(keys[static_cast<std::size_t>(i)]);
        // Each write takes a new counter value, so a value read back points to the write it came
        // from.
        written.emplace_back(key, ++counter_);
        data[key] = data_value(counter_);
    }
    const json body = {{"Data", data}};
    const Reply reply = co_await call(run, home_, "UpdateUserData", body, true);
    if (!reply.sent) {
        co_return false;
    }
    for (const auto& [key, value] : written) {
        data_.record(key, value, outcome_of(reply));
    }
    co_return true;
}

net::awaitable<bool> Player::post_statistic(RunContext& run) {
    // The remainder keeps the value below 2'000'000'000, which fits a signed 32-bit number.
    const std::int64_t value = ++counter_ % 2'000'000'000;
    const json body = {{"Statistics", {{{"StatisticName", kStatisticName}, {"Value", value}}}}};
    const Reply reply = co_await call(run, home_, "UpdatePlayerStatistics", body, true);
    if (!reply.sent) {
        co_return false;
    }
    statistics_.record(kStatisticName, value, outcome_of(reply));
    co_return true;
}

// plan_ must be set; play() makes sure of that and of the balance before it calls this.
net::awaitable<bool> Player::purchase(RunContext& run) {
    json body = {
        {"ItemId", plan_->item_id}, {"VirtualCurrency", plan_->currency}, {"Price", plan_->price}};
    if (!run.catalog.empty()) {
        body["CatalogVersion"] = run.catalog;
    }
    const Reply reply = co_await call(run, home_, "PurchaseItem", body, true);
    if (!reply.sent) {
        co_return false;
    }
    const WriteOutcome outcome = outcome_of(reply);
    spent_.record(plan_->price, outcome);
    units_.record(plan_->units, outcome);
    // An unanswered purchase may have gone through, so its price is taken off as well. That keeps
    // play() from trying a purchase the player may no longer be able to pay.
    if (outcome != WriteOutcome::Refused) {
        balance_left_ -= plan_->price;
    }
    co_return true;
}

// The request of an action that only reads. (Bodies are built outside co_await expressions:
// GCC 12 cannot keep a braced list's temporary array in a coroutine's frame.)
std::pair<std::string, json> Player::read_request(PlayerAction action) {
    const std::string statistic = kStatisticName;
    switch (action) {
    case PlayerAction::Read: {
        const int key = std::uniform_int_distribution<int>(0, kDataKeys - 1)(random_);
        return {"GetUserData", {{"Keys", json::array({data_key(key)})}}};
    }
    case PlayerAction::Statistics:
        return {"GetPlayerStatistics", {{"StatisticNames", json::array({statistic})}}};
    case PlayerAction::Around:
        return {"GetLeaderboardAroundPlayer",
                {{"StatisticName", statistic}, {"MaxResultsCount", 10}}};
    case PlayerAction::Top:
        return {"GetLeaderboard",
                {{"StatisticName", statistic}, {"StartPosition", 0}, {"MaxResultsCount", 10}}};
    // Serves Inventory. The writing actions would land here too, but play() handles them before it
    // asks for a read request.
    default:
        return {"GetUserInventory", json::object()};
    }
}

net::awaitable<void> Player::play(RunContext& run) {
    if (co_await log_in(run)) {
        co_await find_purchase(run);
        for (bool going = true; going;) {
            PlayerAction action = pick_action(random_);
            if (action == PlayerAction::Purchase && !(plan_ && balance_left_ >= plan_->price)) {
                action = PlayerAction::Inventory; // nothing to buy with: look at the inventory
            }
            if (action == PlayerAction::Write) {
                going = co_await write_data(run);
            } else if (action == PlayerAction::Post) {
                going = co_await post_statistic(run);
            } else if (action == PlayerAction::Purchase) {
                going = co_await purchase(run);
            } else {
                const auto [route, body] = read_request(action);
                // An error or a time-out does not end the loop, only a request that was not sent.
                going = (co_await call(run, home_, route, body, true)).sent;
            }
            if (going) {
                co_await pause(run, run.think);
            }
        }
    }
    // Reached after a failed login too, so every player is counted. fetch_add returns the count
    // before the addition, hence the + 1; the player that completes the count notes the time.
    if (run.done.fetch_add(1) + 1 == run.players) {
        run.last_done = Clock::now().time_since_epoch().count();
    }
}

// Repeats a read until it gets an answer that asking again would not change. When the tries run
// out, the last reply is returned as it is, so callers have to test `ok`.
net::awaitable<Player::Reply> Player::read_back(RunContext& run, const std::string& route,
                                                const json& body) {
    Reply reply;
    bool logged_in_again = false;
    for (int attempt = 0; attempt < kReadBackTries; ++attempt) {
        reply = co_await call(run, check_, route, body, false);
        if (reply.status == 401 && !logged_in_again) {
            // The other instance does not know this session: log in there as a player whose
            // instance went away would, and ask again.
            logged_in_again = true;
            // The account must not be created here: a new, empty player would read back as if its
            // writes had been lost.
            json login = {{"CustomId", custom_id_}, {"CreateAccount", false}};
            if (!run.title_id.empty()) {
                login["TitleId"] = run.title_id;
            }
            const Reply again = co_await call(run, check_, "LoginWithCustomID", login, false);
            if (again.ok && member(again.data, "SessionTicket").is_string()) {
                ticket_ = again.data["SessionTicket"].get<std::string>();
                // The 401 does not use up a try. logged_in_again lets this happen once, so the
                // loop still ends.
                --attempt;
                continue;
            }
        }
        // A refusal other than a busy or failing service would only be refused again.
        if (reply.answered && reply.status < 500 && reply.status != 429) {
            break;
        }
        net::steady_timer timer(co_await net::this_coro::executor);
        // The wait doubles with each try: 100, 200, 400, then 800 milliseconds.
        timer.expires_after(std::chrono::milliseconds(100 << attempt));
        co_await timer.async_wait(net::as_tuple(net::use_awaitable));
    }
    co_return reply;
}

net::awaitable<void> Player::verify(RunContext& run) {
    if (ticket_.empty()) {
        run.done.fetch_add(1);
        co_return; // never logged in: wrote nothing
    }
    // Unverified until every read-back has been compared, so that a read-back that stops on an
    // error counts against the run.
    bool all_read = true;
    verified_ = false;
    if (const auto keys = data_.slots(); !keys.empty()) {
        const json body = {{"Keys", keys}};
        const Reply reply = co_await read_back(run, "GetUserData", body);
        const json data = member(reply.data, "Data");
        if (reply.ok && data.is_object()) {
            std::map<std::string, std::int64_t> values;
            for (const auto& [key, entry] : data.items()) {
                const json value = entry.is_object() ? member(entry, "Value") : json();
                // A value that does not parse becomes -1, so check() reports it as a wrong value
                // and not as a missing one.
                values[key] = value.is_string() ? data_counter(value.get<std::string>()) : -1;
            }
            data_.check(values, lost_);
        } else {
            all_read = false;
        }
    }
    if (const auto names = statistics_.slots(); !names.empty()) {
        const json body = {{"StatisticNames", names}};
        const Reply reply = co_await read_back(run, "GetPlayerStatistics", body);
        const json list = member(reply.data, "Statistics");
        if (reply.ok && list.is_array()) {
            std::map<std::string, std::int64_t> values;
            for (const json& entry : list) {
                if (entry.is_object() && member(entry, "StatisticName").is_string()) {
                    values[entry["StatisticName"].get<std::string>()] =
                        whole_of(member(entry, "Value"), -1);
                }
            }
            statistics_.check(values, lost_);
        } else {
            all_read = false;
        }
    }
    if (!spent_.empty()) {
        const Reply reply = co_await read_back(run, "GetUserInventory", json::object());
        // The balance falls with each purchase, so spending is start minus now, while units grow
        // and are now minus start. The units are compared only if the spending fits, so at most
        // one of the two is reported.
        const auto wallet = reply.ok ? wallet_of(reply.data) : std::nullopt;
        std::string why;
        if (!wallet) {
            all_read = false;
        } else if (!spent_.check(start_wallet_.balance - wallet->balance,
                                 "spent " + plan_->currency, why) ||
                   !units_.check(wallet->units - start_wallet_.units, plan_->item_id, why)) {
            lost_.push_back(why);
        }
    }
    // A loss does not change this: lost_ lists what was wrong, while verified_ says only that
    // every comparison took place.
    verified_ = all_read;
    run.done.fetch_add(1);
}

} // namespace load
