// The Redis engine: keys, the member encoding and the scripts that keep a player's member in
// the sorted set and the hash together.
#include "server/leaderboard/redis_rankings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace backend_service::leaderboard {

namespace {

// ARGV: player, value, member, ... (one triple per standing; players named by the 16 hex digits
// that end their members). A player's member is replaced unless the kept one was reached later:
// members begin with the inverted sequence, compared in two halves of 8 hex digits, each exact
// as a Lua number. One HMGET, ZREM, ZADD and HSET for the whole batch.
constexpr const char* set_script_text = R"lua(
local function reached_later(a, b)
  local high_a, high_b = tonumber(string.sub(a, 1, 8), 16), tonumber(string.sub(b, 1, 8), 16)
  if high_a ~= high_b then return high_a < high_b end
  return tonumber(string.sub(a, 9, 16), 16) < tonumber(string.sub(b, 9, 16), 16)
end
local players = {}
for i = 1, #ARGV, 3 do players[#players + 1] = ARGV[i] end
local kept = redis.call('HMGET', KEYS[2], unpack(players))
local before, chosen, order = {}, {}, {}
for j = 1, #players do
  local player, member = players[j], ARGV[3 * j]
  if before[player] == nil then
    before[player] = kept[j]
    order[#order + 1] = player
  end
  local current = chosen[player] and chosen[player][2] or before[player]
  if not current or not reached_later(current, member) then
    chosen[player] = {ARGV[3 * j - 1], member}
  end
end
local removed, added, fields = {}, {}, {}
for _, player in ipairs(order) do
  local standing = chosen[player]
  if standing then
    if before[player] then removed[#removed + 1] = before[player] end
    added[#added + 1] = standing[1]
    added[#added + 1] = standing[2]
    fields[#fields + 1] = player
    fields[#fields + 1] = standing[2]
  end
end
if #removed > 0 then redis.call('ZREM', KEYS[1], unpack(removed)) end
if #added > 0 then
  redis.call('ZADD', KEYS[1], unpack(added))
  redis.call('HSET', KEYS[2], unpack(fields))
end
return 0
)lua";

// ARGV: start, stop. Each entry's member, score and label ("" without one): the labels hash
// is keyed by the player's part of the member, so the page and its labels are one round trip.
constexpr const char* range_script_text = R"lua(
local entries = redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
local page = {}
if #entries == 0 then return page end
local fields = {}
for i = 1, #entries, 2 do fields[#fields + 1] = string.sub(entries[i], 17, 32) end
local labels = redis.call('HMGET', KEYS[2], unpack(fields))
for i = 1, #fields do
  page[#page + 1] = entries[2 * i - 1]
  page[#page + 1] = entries[2 * i]
  page[#page + 1] = labels[i] or ''
end
return page
)lua";

// ARGV: players. The board's size, then a rank and a score per player (-1 and "" without one).
constexpr const char* placements_script_text = R"lua(
local placed = {redis.call('ZCARD', KEYS[1])}
for i = 1, #ARGV do
  local member = redis.call('HGET', KEYS[2], ARGV[i])
  local rank = member and redis.call('ZREVRANK', KEYS[1], member)
  if rank then
    placed[#placed + 1] = rank
    placed[#placed + 1] = redis.call('ZSCORE', KEYS[1], member)
  else
    placed[#placed + 1] = -1
    placed[#placed + 1] = ''
  end
end
return placed
)lua";

// Standings sent per script call while filling, and calls sent together.
constexpr std::size_t fill_batch = 1000;
// At 1000 standings a call, up to 8000 travel in one pipeline.
constexpr std::size_t fill_calls_together = 8;

// Flipping this bit maps signed order onto unsigned order: the smallest int64 becomes 0, and 0
// becomes 2^63.
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

// Order-inverted: a greater number gives smaller hex digits; negative numbers keep their place.
std::string inverted_hex(std::int64_t number) {
    // ZREVRANGE lists equal scores by member in descending order, so the inversion puts the
    // earlier sequence first, then the smaller player. 1 gives 7FFFFFFFFFFFFFFE, 0 gives
    // 7FFFFFFFFFFFFFFF and -1 gives 8000000000000000.
    const std::uint64_t inverted = ~(static_cast<std::uint64_t>(number) ^ sign_bit);
    char digits[17];
    // The zero padding fixes the width at 16, without which comparing as text would not match
    // comparing as numbers. The buffer's 17th byte holds the terminator.
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(inverted));
    return std::string(digits, 16);
}

std::int64_t from_inverted_hex(std::string_view digits) {
    std::uint64_t inverted = 0;
    const auto [end, problem] =
        std::from_chars(digits.data(), digits.data() + digits.size(), inverted, 16);
    // Stopping early means a character that is no hex digit, so the member was not written by
    // `inverted_hex`.
    if (problem != std::errc() || end != digits.data() + digits.size()) {
        throw RedisFailure("Redis holds a leaderboard member that is not ours");
    }
    // Undoes the two steps in reverse: 7FFFFFFFFFFFFFFE inverts to 8000000000000001, and clearing
    // the sign bit gives 1.
    return static_cast<std::int64_t>(~inverted ^ sign_bit);
}

// How Redis names a player: the second half of their member.
std::string player_field(std::int64_t player) {
    return inverted_hex(player);
}

std::int32_t value_of_score(const std::string& score) {
    // Scores come back as text of a double, which holds each 32-bit integer exactly, so the round
    // trip loses nothing.
    return static_cast<std::int32_t>(std::llround(std::strtod(score.c_str(), nullptr)));
}

// Stored as a JSON array, ["id"] or ["id","name"], so that a player without a display name stays
// distinct from one whose name is empty.
std::string label_text(const PlayerLabel& label) {
    nlohmann::json text = nlohmann::json::array({label.playfab_id});
    if (label.display_name) {
        text.push_back(*label.display_name);
    }
    return text.dump();
}

std::optional<PlayerLabel> label_of_text(const RedisReply& reply) {
    // HMGET answers nil for a player without a label, which arrives here as Kind::Nil.
    if (reply.kind != RedisReply::Kind::Text) {
        return std::nullopt;
    }
    // With exceptions off, a text that does not parse gives a discarded value, which is no array.
    // The "" that the range script sends for a missing label ends up there too.
    const nlohmann::json text = nlohmann::json::parse(reply.text, nullptr, false);
    if (!text.is_array() || text.empty() || !text[0].is_string()) {
        return std::nullopt; // not a label of ours: read from the row again
    }
    PlayerLabel label{text[0].get<std::string>(), std::nullopt};
    if (text.size() > 1 && text[1].is_string()) {
        label.display_name = text[1].get<std::string>();
    }
    return label;
}

// `pipeline` returns error replies instead of throwing, so whoever writes through it has to look
// at them. The first error throws, though other commands of the same pipeline may have taken
// effect.
void expect_no_errors(const std::vector<RedisReply>& replies) {
    for (const RedisReply& reply : replies) {
        if (reply.kind == RedisReply::Kind::Error) {
            throw RedisFailure("Redis refused a leaderboard change: " + reply.text);
        }
    }
}

} // namespace

// Standings per board, sent as set-script calls of `fill_batch` standings, several at once.
class RedisRankingsFill final : public RankingsFill {
public:
    // Keeps a reference, so the rankings must outlive the fill.
    explicit RedisRankingsFill(RedisRankings& rankings) : rankings_(rankings) {}

    void add(BoardName board, const Standing& standing) override {
        RedisCommand& arguments = pending_[{std::string(board.statistic), board.version}];
        // The three pushes follow the order the set script reads its ARGV in: player, value,
        // member.
        arguments.push_back(player_field(standing.player));
        arguments.push_back(std::to_string(standing.value));
        arguments.push_back(RedisRankings::member_of(standing));
        // The vector counts strings, three to a standing, so a call is full at 3000 arguments.
        if (arguments.size() >= 3 * fill_batch) {
            queue(board, arguments);
        }
    }

    void finish() override {
        for (auto& [board, arguments] : pending_) {
            // A board whose last batch was exactly full stays in the map with an empty vector.
            // Sending that would run the script with no players, and its HMGET would fail for lack
            // of fields.
            if (!arguments.empty()) {
                queue({board.first, board.second}, arguments);
            }
        }
        // Sends what is left below the limit of calls. It must come before the marker is set.
        send();
        // Written last: if an earlier send throws, the marker stays absent and `needs_fill` asks
        // for the fill again. Repeating a fill does no harm, since the set script keeps the
        // standings reached later.
        rankings_.pool_.with_connection([this](RedisConnection& connection) {
            return connection.command({"SET", rankings_.filled_key_, "1"});
        });
    }

private:
    void queue(BoardName board, RedisCommand& arguments) {
        // EVAL carries the script itself, so a pipeline needs no check for a lost script.
        RedisCommand call = {"EVAL", rankings_.set_script_.text, "2", rankings_.board_key(board),
                             rankings_.members_key(board)};
        // The strings are moved out of the pending vector, and the clear afterwards makes it ready
        // for the board's next batch.
        call.insert(call.end(), std::make_move_iterator(arguments.begin()),
                    std::make_move_iterator(arguments.end()));
        arguments.clear();
        calls_.push_back(std::move(call));
        if (calls_.size() >= fill_calls_together) {
            send();
        }
    }

    void send() {
        if (calls_.empty()) {
            return;
        }
        // The calls are cleared only after the replies are checked. When a stale connection
        // breaks, `with_connection` sends the same list again on a new one, which the set script
        // allows.
        expect_no_errors(rankings_.pool_.with_connection(
            [this](RedisConnection& connection) { return connection.pipeline(calls_); }));
        calls_.clear();
    }

    RedisRankings& rankings_;
    std::map<std::pair<std::string, std::int64_t>, RedisCommand> pending_;
    std::vector<RedisCommand> calls_;
};

// `labels_key_` and `filled_key_` are built from `prefix_`, so the class must declare `prefix_`
// before them: members are initialised in order of declaration, not in the order of this list.
RedisRankings::RedisRankings(const RedisAddress& address, std::string key_prefix,
                             std::chrono::milliseconds timeout)
    : pool_(address, timeout), prefix_(std::move(key_prefix)), labels_key_(prefix_ + "labels"),
      filled_key_(prefix_ + "filled") {
    set_script_.text = set_script_text;
    placements_script_.text = placements_script_text;
    range_script_.text = range_script_text;
    RedisPool::Lease connection = pool_.lease();
    for (Script* script : {&set_script_, &placements_script_, &range_script_}) {
        // SCRIPT LOAD answers the script's digest, which `run` then sends in place of the text.
        script->digest = connection->command({"SCRIPT", "LOAD", script->text}).text;
    }
}

std::string RedisRankings::member_of(const Standing& standing) {
    // 16 digits of sequence, then 16 of player. The sequence comes first because it decides
    // between equal scores; the player breaks the remaining ties and keeps members unique.
    return inverted_hex(standing.sequence) + inverted_hex(standing.player);
}

std::int64_t RedisRankings::player_of_member(std::string_view member) {
    // The length is checked first, since `substr` on a member shorter than 16 would throw
    // std::out_of_range instead of a RedisFailure.
    if (member.size() != 32) {
        throw RedisFailure("Redis holds a leaderboard member that is not ours");
    }
    return from_inverted_hex(member.substr(16));
}

std::string RedisRankings::board_key(BoardName board) const {
    return prefix_ + "board:" + std::string(board.statistic) + ":" + std::to_string(board.version);
}

// The hash beside the sorted set: player field to current member. A member contains the sequence,
// so without this hash a player's entry could not be looked up from the player number alone.
std::string RedisRankings::members_key(BoardName board) const {
    return prefix_ + "members:" + std::string(board.statistic) + ":" +
           std::to_string(board.version);
}

RedisReply RedisRankings::run(RedisConnection& connection, const Script& script,
                              const RedisCommand& keys, const RedisCommand& arguments) {
    // EVALSHA takes the number of keys before the keys themselves; what follows them becomes ARGV.
    RedisCommand call = {"EVALSHA", script.digest, std::to_string(keys.size())};
    call.insert(call.end(), keys.begin(), keys.end());
    call.insert(call.end(), arguments.begin(), arguments.end());
    // Goes through `pipeline` because `command` throws on an error reply, and NOSCRIPT has to be
    // seen here.
    RedisReply reply = std::move(connection.pipeline({call}).front());
    // Redis forgets loaded scripts when it restarts or its script cache is flushed. NOSCRIPT means
    // that nothing ran, so the same call can be sent again with the full text.
    if (reply.kind == RedisReply::Kind::Error && reply.text.starts_with("NOSCRIPT")) {
        call[0] = "EVAL";
        call[1] = script.text;
        reply = std::move(connection.pipeline({call}).front());
    }
    if (reply.kind == RedisReply::Kind::Error) {
        throw RedisFailure("Redis at " + pool_.address().shown() +
                           ": a leaderboard script failed: " + reply.text);
    }
    return reply;
}

bool RedisRankings::needs_fill() {
    return pool_.with_connection([this](RedisConnection& connection) {
        // EXISTS answers 0 while the marker that `finish` writes is absent, including after a fill
        // that broke off.
        return connection.command({"EXISTS", filled_key_}).integer == 0;
    });
}

std::unique_ptr<RankingsFill> RedisRankings::fill() {
    return std::make_unique<RedisRankingsFill>(*this);
}

// The script reads the kept member and replaces it in one atomic step, so two instances writing
// the same player cannot leave two members on the board. An older standing returns normally and
// changes nothing.
void RedisRankings::set(BoardName board, const Standing& standing) {
    pool_.with_connection([&](RedisConnection& connection) {
        return run(
            connection, set_script_, {board_key(board), members_key(board)},
            {player_field(standing.player), std::to_string(standing.value), member_of(standing)});
    });
}

RankedRange RedisRankings::range(BoardName board, std::int64_t start, std::int64_t count) {
    RankedRange range;
    // Redis reads a negative index as counting from the end, so a negative start would answer
    // entries from the wrong place.
    if (start < 0 || count <= 0) {
        return range;
    }
    const RedisReply reply = pool_.with_connection([&](RedisConnection& connection) {
        // Redis takes an inclusive stop: start 20 and count 10 ask for 20 to 29. A page past the
        // end comes back shorter or empty.
        return run(connection, range_script_, {board_key(board), labels_key_},
                   {std::to_string(start), std::to_string(start + count - 1)});
    });
    range.entries.reserve(reply.items.size() / 3);
    range.labels.reserve(reply.items.size() / 3);
    // The reply is flat, three items to an entry: member, score, label.
    for (std::size_t i = 0; i + 2 < reply.items.size(); i += 3) {
        // Positions count from 0 and follow from the place in the reply: with start 20, the item
        // at i = 3 opens the second entry, at position 21.
        range.entries.push_back(RankedEntry{player_of_member(reply.items[i].text),
                                            value_of_score(reply.items[i + 1].text),
                                            start + static_cast<std::int64_t>(i / 3)});
        range.labels.push_back(label_of_text(reply.items[i + 2]));
    }
    return range;
}

Placements RedisRankings::placements(BoardName board, const std::vector<std::int64_t>& players) {
    RedisCommand arguments;
    arguments.reserve(players.size());
    for (const std::int64_t player : players) {
        arguments.push_back(player_field(player));
    }
    const RedisReply reply = pool_.with_connection([&](RedisConnection& connection) {
        return run(connection, placements_script_, {board_key(board), members_key(board)},
                   arguments);
    });
    // Checked before indexing: the size, then a rank and a score per player, so 2 players need 5
    // items.
    if (reply.items.size() != 1 + 2 * players.size()) {
        throw RedisFailure("Redis answered a leaderboard read with the wrong number of items");
    }
    Placements placed;
    placed.size = reply.items[0].integer;
    placed.entries.resize(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        // For player 1 the rank is item 3 and the score item 4.
        const RedisReply& rank = reply.items[1 + 2 * i];
        // The script sends -1 for a player without an entry, while 0 is a real rank, the top of
        // the board. Skipped players keep their empty slot.
        if (rank.integer >= 0) {
            placed.entries[i] =
                RankedEntry{players[i], value_of_score(reply.items[2 + 2 * i].text), rank.integer};
        }
    }
    return placed;
}

void RedisRankings::set_label(std::int64_t player, const PlayerLabel& label) {
    pool_.with_connection([&](RedisConnection& connection) {
        // HSET overwrites the label already kept, so a new display name takes effect on the next
        // read.
        return connection.command({"HSET", labels_key_, player_field(player), label_text(label)});
    });
}

void RedisRankings::add_labels(const std::vector<std::pair<std::int64_t, PlayerLabel>>& labels) {
    if (labels.empty()) {
        return;
    }
    std::vector<RedisCommand> commands;
    commands.reserve(labels.size());
    for (const auto& [player, label] : labels) {
        // HSETNX writes only where the field is absent, and Redis does check and write as one
        // step, so a rename from another instance is not overwritten.
        commands.push_back({"HSETNX", labels_key_, player_field(player), label_text(label)});
    }
    expect_no_errors(pool_.with_connection(
        [&](RedisConnection& connection) { return connection.pipeline(commands); }));
}

std::vector<std::optional<PlayerLabel>>
RedisRankings::labels_of(const std::vector<std::int64_t>& players) {
    std::vector<std::optional<PlayerLabel>> labels;
    // HMGET without fields is an error in Redis, so an empty question is answered here.
    if (players.empty()) {
        return labels;
    }
    RedisCommand command = {"HMGET", labels_key_};
    for (const std::int64_t player : players) {
        command.push_back(player_field(player));
    }
    const RedisReply reply = pool_.with_connection(
        [&](RedisConnection& connection) { return connection.command(command); });
    labels.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        // HMGET answers in the order of its fields, so item i belongs to `players[i]`. The bound
        // check turns a short reply into missing labels instead of a read past the end.
        labels.push_back(i < reply.items.size() ? label_of_text(reply.items[i]) : std::nullopt);
    }
    return labels;
}

} // namespace backend_service::leaderboard
