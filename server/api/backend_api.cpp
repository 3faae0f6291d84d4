// The service's routes over one SQLite database.
#include "server/api/backend_api.h"

#include <nlohmann/json.hpp>

namespace backend_service {

struct BackendApi::Impl {
    ApiSettings settings;
};

BackendApi::BackendApi(const std::filesystem::path& /*database*/, ApiSettings settings)
    : impl_(std::make_unique<Impl>(Impl{std::move(settings)})) {}

BackendApi::~BackendApi() = default;

ApiResponse BackendApi::handle(const ApiRequest& /*request*/) {
    return {404, R"({"code":404,"status":"NotFound","error":"InvalidAPIEndpoint","errorCode":1131,)"
                 R"("errorMessage":"No such route"})"};
}

void BackendApi::apply_seed(const nlohmann::json& /*seed*/) {}

} // namespace backend_service
