// The shop the game expects: currencies, the "Main" catalogue, its "GemShop" store and the news,
// as assets/backend/seed.json holds them (compiled in at build time).
#pragma once

#include <string_view>

namespace backend_service {

std::string_view game_seed_text();

} // namespace backend_service
