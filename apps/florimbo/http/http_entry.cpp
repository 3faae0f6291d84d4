// The HTTP client's entry point: makes the libcurl client the game talks to its backend with.
#include "apps/florimbo/http_client_module.h"
#include "engine/net/curl_http_client.h"

#include <exception>
#include <memory>

// Looked up by name (http_client_module::kEntryPoint) when the game uses a backend.
extern "C" void florimbo_http_open(http_client_module::Handover* handover) {
    try {
        handover->client = std::make_unique<engine::CurlHttpClient>(handover->settings);
    } catch (const std::exception& failure) {
        handover->client.reset();
        handover->error = failure.what();
    }
}
