// The service inside the game's own process: 127.0.0.1 on a free port, its database in the
// player's data folder, no operator routes, the game's shop, clients allowed to post statistics
// and to pay gem packs through the sandbox. The game talks
// to it over real HTTP like to any other backend.
#pragma once

#include "server/service/backend_service.h"

#include <filesystem>
#include <memory>
#include <string>

namespace backend_service {

inline constexpr const char* kEmbeddedDatabase = "backend.db";

// The content it applies at every start: the shop of assets/backend/seed.json, and every title
// setting on.
nlohmann::json embedded_seed();

// Starts it; throws std::runtime_error saying why it cannot.
std::unique_ptr<BackendService> start_embedded_service(const std::filesystem::path& data_folder,
                                                       const std::string& title_id);

} // namespace backend_service
