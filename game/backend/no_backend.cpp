// Requests of a game run with no backend.
#include "game/backend/no_backend.h"

void NoBackend::send(engine::HttpRequest, ResultCallback, ErrorCallback on_error) {
    failing_.push_back(std::move(on_error));
}

void NoBackend::poll() {
    if (failing_.empty()) {
        return; // the frames of a whole run without a request
    }
    std::vector<ErrorCallback> due;
    due.swap(failing_);
    for (const ErrorCallback& on_error : due) {
        on_error({"no backend: the game runs with --backend none"});
    }
}
