// The embedded service's entry point: starts the backend service inside the game's process.
#include "apps/florimbo/embedded_backend.h"
#include "server/embedded/embedded_service.h"

#include <exception>
#include <memory>
#include <utility>

namespace {

class EmbeddedService final : public embedded_backend::Service {
public:
    explicit EmbeddedService(std::unique_ptr<backend_service::BackendService> service)
        : service_(std::move(service)) {}

    std::string base_url() const override { return service_->base_url(); }
    void stop() override { service_->stop(); }

private:
    std::unique_ptr<backend_service::BackendService> service_;
};

} // namespace

// Looked up by name (embedded_backend::kEntryPoint) when the game starts its own backend.
extern "C" void florimbo_service_start(embedded_backend::Handover* handover) {
    try {
        handover->service = std::make_unique<EmbeddedService>(
            backend_service::start_embedded_service(handover->data_folder, handover->title_id));
        handover->database = handover->data_folder / backend_service::kEmbeddedDatabase;
    } catch (const std::exception& failure) {
        handover->service.reset();
        handover->error = failure.what();
    }
}
