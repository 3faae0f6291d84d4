// The sizes the routes accept, one place for the code and the operator guide (docs/backend.md).
// The listener's body limit bounds every request further.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backend_service::limits {

// UpdateUserData: distinct keys written plus removed in one request.
inline constexpr std::size_t keys_per_update = 10;
// Keys one data read names (player, title or publisher data); more could never match more
// entries than a player may hold.
inline constexpr std::size_t keys_per_read = 1000;
// What one player may hold in each of their data stores (title and publisher): keys, and bytes
// of keys plus values. Together with the value limit they bound every answer of a data read.
inline constexpr std::int64_t keys_per_player = 1000;
inline constexpr std::int64_t data_bytes_per_player = 3'000'000;
// Player, title and publisher data keys, in bytes after trimming.
inline constexpr std::size_t key_bytes = 256;
// One player data value.
inline constexpr std::size_t player_value_bytes = 300'000;
// One title or publisher data value (operator routes and seed).
inline constexpr std::size_t shared_value_bytes = 1'000'000;
// CustomId, AndroidDeviceId and statistic names.
inline constexpr std::size_t identifier_bytes = 256;
// Statistics: the updates of one UpdatePlayerStatistics, the statistics a title may have and
// the ones one player may hold a value of (which bounds GetPlayerStatistics' answer), and the
// names one GetPlayerStatistics may ask for.
inline constexpr std::size_t statistics_per_update = 50;
inline constexpr std::int64_t statistics_per_title = 1000;
inline constexpr std::int64_t statistics_per_player = 300;
inline constexpr std::size_t statistic_names_per_request = 1000;
// Leaderboard reads: MaxResultsCount when absent, and its maximum.
inline constexpr std::int64_t default_results = 10;
inline constexpr std::int64_t max_results = 100;
// RegisterPlayFabUser.
inline constexpr std::size_t username_min = 3;
inline constexpr std::size_t username_max = 20;
inline constexpr std::size_t password_min = 6;
inline constexpr std::size_t password_max = 100;
inline constexpr std::size_t display_name_min = 3;
inline constexpr std::size_t display_name_max = 25;
inline constexpr std::size_t email_max = 254;
// Friends: the list of one player, the tags of one friend and the bytes of one tag.
inline constexpr std::int64_t friends_max = 1000;
inline constexpr std::size_t tags_per_friend = 10;
inline constexpr std::size_t tag_bytes = 64;
// GetPlayFabIDsFromFacebookIDs: ids asked for in one request.
inline constexpr std::size_t facebook_ids_per_request = 100;
// WritePlayerEvent: the name (letters, digits and '_'), the body as JSON text, and how many of
// a player's newest events are kept (older ones are forgotten as new ones arrive).
inline constexpr std::size_t event_name_max = 64;
inline constexpr std::size_t event_body_bytes = 8'192;
inline constexpr std::int64_t events_kept_per_player = 100;
// The virtual economy: item instances one player may hold (which bounds GetUserInventory's
// answer), instances one order or grant may make, and the news one GetTitleNews may read
// (`Count`, 10 when absent).
inline constexpr std::int64_t items_per_player = 10'000;
inline constexpr std::int64_t items_per_order = 25;
inline constexpr std::size_t grants_per_request = 100;
inline constexpr std::int64_t default_news = 10;
inline constexpr std::int64_t max_news = 100;
// Catalogue items, store items and ids: item ids, store ids, catalogue names, currency names.
inline constexpr std::size_t economy_id_bytes = 256;
// JSON nesting accepted in a body; deeper bodies are refused before they are parsed.
inline constexpr int json_depth = 32;

} // namespace backend_service::limits
