// Moving the last requests on at quit.
#include "engine/net/finish_requests.h"

#include <thread>

namespace engine {

// Polls once even with a zero limit, then sleeps a millisecond between polls until nothing is in
// flight or a steady-clock deadline passes.
bool finish_requests(HttpClient& http, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    http.poll();
    while (http.in_flight() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http.poll();
    }
    return http.in_flight() == 0;
}

} // namespace engine
