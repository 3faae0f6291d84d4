// The requests still in flight when the application quits: no frame polls the network after the
// quit, so the last save's upload would never leave. The program moves them on until they have
// been answered or the time allowed is up, and then lets the rest go.
#pragma once

#include "engine/net/http_client.h"

#include <chrono>

namespace engine {

// Polls `http` until nothing is in flight or `limit` of real time has passed; true when
// everything was answered. The callbacks run here, on the calling thread.
bool finish_requests(HttpClient& http, std::chrono::milliseconds limit);

} // namespace engine
