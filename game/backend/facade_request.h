// What every facade group shares: one request through the loaded backend client.
#pragma once

#include "game/backend/backend_client.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace VelmoraServer::Request {

// Sends Client/{method}; with no backend client loaded nothing is sent and nothing runs.
void Send(std::string_view method, const nlohmann::json& request,
          BackendClient::ResultCallback onResult, BackendClient::ErrorCallback onError);

} // namespace VelmoraServer::Request
