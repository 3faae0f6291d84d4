// What the facade's groups share: log lines and sending.
#include "game/backend/velmora_server.h"

#include "game/backend/facade_request.h"
#include "game/core/mobile_debug.h"

namespace VelmoraServer {

void LogLine(const std::string& message) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->log().info(message);
    }
    MobileDebug::Log(message);
}

void LogErrorLine(const std::string& message) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->log().error(message);
    }
    MobileDebug::LogError(message);
}

void Request::Send(std::string_view method, const nlohmann::json& request,
                   BackendClient::ResultCallback onResult, BackendClient::ErrorCallback onError) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->call(method, request, std::move(onResult), std::move(onError));
    }
}

} // namespace VelmoraServer
