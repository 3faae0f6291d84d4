// A database of `players` players with one value each on one statistic, written straight into
// the store in one transaction, for the leaderboard benchmarks. Values are drawn from a fixed
// seed; every `players / sampled` player's id is kept so that requests can name players spread
// over the whole board.
#pragma once

#include "server/store/sqlite_store.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace leaderboard_bench {

inline constexpr const char* statistic = "Gold Earned";

struct BoardPlayer {
    std::string playfab_id;
    std::int32_t value = 0;
};

inline std::vector<BoardPlayer> write_board(const std::filesystem::path& file, std::int64_t players,
                                            std::int64_t sampled) {
    namespace store = backend_service::store;
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int32_t> value(0, 50'000'000);
    std::vector<BoardPlayer> kept;
    store::SqliteStore bulk(file);
    auto transaction = bulk.begin();
    bulk.create_statistic(statistic);
    for (std::int64_t i = 0; i < players; ++i) {
        const auto player = bulk.create_player("2024-05-01T12:00:00.000Z");
        const std::int32_t drawn = value(random);
        bulk.put_player_statistic({player.number, statistic, 0, drawn, i + 1});
        if (i % (players / sampled) == 0) {
            kept.push_back({player.playfab_id, drawn});
        }
    }
    bulk.put_title_setting("allowClientToPostPlayerStatistics", "true");
    transaction.commit();
    return kept;
}

} // namespace leaderboard_bench
