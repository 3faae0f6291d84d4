// The leaderboards in a Redis that every instance of the service shares. Under the title's
// prefix ("florimbo:F10B0:"):
//   board:<statistic>:<version>    a sorted set, one member per player, the value its score
//   members:<statistic>:<version>  a hash, player -> that player's member
//   labels                         a hash, player -> ["PlayFabId"] or ["PlayFabId", "name"]
//   filled                         set once the boards were filled from the database
//
// Redis orders equal scores by their members' bytes, and ZREVRANGE reverses that; so a member
// is the player's sequence, then their number, each order-inverted in 16 hex digits: of equal
// values the earlier sequence, then the smaller player, has the greater member and comes
// first. The hashes name a player by the same 16 hex digits, so that a script finds a member's
// label without arithmetic. Changes and multi-key reads run as small Lua scripts, so each is
// one round trip and atomic among the instances.
#pragma once

#include "server/leaderboard/rankings.h"
#include "server/leaderboard/redis_connection.h"

#include <chrono>

namespace backend_service::leaderboard {

class RedisRankings final : public Rankings {
public:
    // Connects and loads the scripts; throws RedisFailure naming the address when it cannot.
    RedisRankings(const RedisAddress& address, std::string key_prefix,
                  std::chrono::milliseconds timeout = std::chrono::seconds(2));

    bool needs_fill() override;
    std::unique_ptr<RankingsFill> fill() override;

    void set(BoardName board, const Standing& standing) override;
    RankedRange range(BoardName board, std::int64_t start, std::int64_t count) override;
    Placements placements(BoardName board, const std::vector<std::int64_t>& players) override;

    void set_label(std::int64_t player, const PlayerLabel& label) override;
    void add_labels(const std::vector<std::pair<std::int64_t, PlayerLabel>>& labels) override;
    std::vector<std::optional<PlayerLabel>>
    labels_of(const std::vector<std::int64_t>& players) override;

    // The member that ranks `standing` (see above), and the player a member names.
    static std::string member_of(const Standing& standing);
    static std::int64_t player_of_member(std::string_view member);

private:
    friend class RedisRankingsFill;

    struct Script {
        std::string text;
        std::string digest; // its SHA1, as SCRIPT LOAD answered
    };

    std::string board_key(BoardName board) const;
    std::string members_key(BoardName board) const;
    // EVALSHA, or EVAL when Redis has lost the script (a restart, SCRIPT FLUSH).
    RedisReply run(RedisConnection& connection, const Script& script, const RedisCommand& keys,
                   const RedisCommand& arguments);

    RedisPool pool_;
    std::string prefix_;
    std::string labels_key_;
    std::string filled_key_;
    Script set_script_;
    Script placements_script_;
    Script range_script_;
};

} // namespace backend_service::leaderboard
