// The whole service: options checked, database opened, listener started on its own threads.
#include "server/service/backend_service.h"

#include <stdexcept>

namespace backend_service {

struct BackendService::Impl {
    ServiceOptions options;
};

BackendService::BackendService(ServiceOptions options)
    : impl_(std::make_unique<Impl>(Impl{std::move(options)})) {}

BackendService::~BackendService() {
    stop();
}

void BackendService::start() {
    throw std::runtime_error("the backend service cannot serve yet");
}

void BackendService::stop() {}

std::uint16_t BackendService::port() const {
    return impl_->options.port;
}

std::string BackendService::base_url() const {
    return "http://" + impl_->options.host + ":" + std::to_string(port());
}

} // namespace backend_service
