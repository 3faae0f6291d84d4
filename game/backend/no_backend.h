// The HTTP client of a game run with no backend: every request fails on the next poll, so that
// callers see the usual error path instead of waiting without end.
#pragma once

#include "engine/net/http_client.h"

#include <vector>

class NoBackend final : public engine::HttpClient {
public:
    void send(engine::HttpRequest request, ResultCallback on_result,
              ErrorCallback on_error) override;
    void poll() override;
    std::size_t in_flight() const override { return failing_.size(); }

private:
    std::vector<ErrorCallback> failing_;
};
