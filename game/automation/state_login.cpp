// The `state` section of the backend session.
#include "game/automation/state_writers.h"
#include "game/backend/backend_client.h"
#include "game/backend/velmora_server.h"

// Writes the session flag, the player id and the last login failure. The section is written even
// when there is no backend client, and an empty id or error becomes null.
void WriteLoginState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    nlohmann::ordered_json login = {{"logged", VelmoraServer::Login::isLogged()}};
    const std::string& player = VelmoraServer::Login::playFabID();
    login["player"] = player.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(player);
    const BackendClient* client = BackendClient::Instance();
    // Null stands for a missing client, so the next statement treats no client and no error alike.
    const std::string* error = client != nullptr ? &client->login_error() : nullptr;
    login["error"] = error == nullptr || error->empty() ? nlohmann::ordered_json()
                                                        : nlohmann::ordered_json(*error);
    document["login"] = std::move(login);
}
