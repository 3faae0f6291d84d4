// The service inside the game.
#include "server/embedded/embedded_service.h"

namespace backend_service {

std::unique_ptr<BackendService> start_embedded_service(const std::filesystem::path& data_folder,
                                                       const std::string& title_id) {
    ServiceOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    options.database = data_folder / kEmbeddedDatabase;
    options.api.title_id = title_id;
    options.threads = 1;
    // The game posts its ranking statistic itself: nobody else runs this service.
    options.seed = {{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}};
    // The game logs its own side of every call; the service's request lines would only repeat
    // them, from another thread.
    options.log = [](const std::string&) {};
    auto service = std::make_unique<BackendService>(std::move(options));
    service->start();
    return service;
}

} // namespace backend_service
