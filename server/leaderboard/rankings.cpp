// Choosing the leaderboards' engine.
#include "server/leaderboard/rankings.h"

#include "server/leaderboard/memory_rankings.h"
#include "server/leaderboard/redis_rankings.h"

#include <stdexcept>

namespace backend_service::leaderboard {

// Picks the engine from the `redis` setting: an empty one gives the in-memory engine, while other
// text must parse as an address or the call throws. Prefix "p:" and title "T1" give the key prefix
// "p:T1:".
std::unique_ptr<Rankings> make_rankings(const RankingsSettings& settings) {
    if (settings.redis.empty()) {
        return std::make_unique<MemoryRankings>();
    }
    std::string error;
    const auto address = parse_redis_address(settings.redis, error);
    if (!address) {
        throw std::runtime_error("--redis: " + error);
    }
    return std::make_unique<RedisRankings>(*address, settings.prefix + settings.title_id + ":");
}

} // namespace backend_service::leaderboard
