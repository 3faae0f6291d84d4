// What the program and its HTTP client hand each other. The client (engine::CurlHttpClient, with
// libcurl and the libraries it brings) is a module of its own, florimbo-http.so beside the
// program, opened only when the game talks to a backend (a URL, or the embedded service; not for
// --backend none). The module takes the engine from the program, so both come from one build.
#pragma once

#include "engine/net/http_client.h"

#include <memory>
#include <string>

namespace http_client_module {

// The module's file, looked for in the program's own folder, and its one entry point.
inline constexpr const char* kModuleFile = "florimbo-http.so";
inline constexpr const char* kEntryPoint = "florimbo_http_open";

// What main hands the entry point, and what comes back.
struct Handover {
    engine::HttpSettings settings;

    // Back: the client; or none, and why it cannot be made.
    std::unique_ptr<engine::HttpClient> client;
    std::string error;
};

using Entry = void (*)(Handover* handover);

} // namespace http_client_module
