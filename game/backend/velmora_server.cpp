// What the facade's groups share: log lines and sending.
#include "game/backend/velmora_server.h"

#include "game/backend/facade_request.h"

namespace VelmoraServer {

// With no backend client loaded the message goes nowhere, not even to the engine's log, which is
// reached through the client. The false marks an ordinary line; LogErrorLine passes true.
void LogLine(const std::string& message) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->log().info(message);
        client->onConsoleLine.publish(message, false);
    }
}

void LogErrorLine(const std::string& message) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->log().error(message);
        client->onConsoleLine.publish(message, true);
    }
}

// With no client both callbacks are dropped uncalled, so a caller cannot count on hearing back.
void Request::Send(std::string_view method, const nlohmann::json& request,
                   BackendClient::ResultCallback onResult, BackendClient::ErrorCallback onError) {
    if (BackendClient* client = BackendClient::Instance()) {
        client->call(method, request, std::move(onResult), std::move(onError));
    }
}

} // namespace VelmoraServer
