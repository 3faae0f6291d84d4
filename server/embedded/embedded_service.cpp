// The service inside the game.
#include "server/embedded/embedded_service.h"

#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"
#include "server/embedded/game_seed.h"

namespace backend_service {

nlohmann::json embedded_seed() {
    nlohmann::json seed = nlohmann::json::parse(game_seed_text());
    // Nobody but the player runs this service: the game posts its ranking statistic itself, a
    // desktop has no phone store (gem packs are paid through the sandbox), and the debug console
    // may change balances and call every server-side function.
    nlohmann::json& settings = seed["titleSettings"];
    for (const std::string_view flag : title_flags) {
        settings[std::string(flag)] = true;
    }
    nlohmann::json functions = nlohmann::json::array();
    for (const std::string_view name : routes::cloud_function_names()) {
        functions.push_back(std::string(name));
    }
    seed["cloudScriptFunctions"] = functions;
    return seed;
}

std::unique_ptr<BackendService> start_embedded_service(const std::filesystem::path& data_folder,
                                                       const std::string& title_id) {
    ServiceOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    options.database = data_folder / kEmbeddedDatabase;
    options.api.title_id = title_id;
    options.threads = 1;
    options.seed = embedded_seed();
    // The game logs its own side of every call; the service's request lines would only repeat
    // them, from another thread.
    options.log = [](const std::string&) {};
    auto service = std::make_unique<BackendService>(std::move(options));
    service->start();
    return service;
}

} // namespace backend_service
