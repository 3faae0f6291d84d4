// The HTTP client on libcurl: every request is a transfer on one multi handle, moved on by `poll`
// without ever waiting, so the frame loop never blocks on the network. Connections to the same
// host are kept alive and reused between requests.
#pragma once

#include "engine/net/http_client.h"

#include <cstddef>
#include <memory>

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpSettings settings = {});
    // Cancels the requests still in flight; their callbacks never run.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, ResultCallback on_result, ErrorCallback on_error) override;
    void poll() override;
    void advance() override;
    std::size_t in_flight() const override;

private:
    struct Transfers;
    HttpSettings settings_;
    std::unique_ptr<Transfers> transfers_;
};

} // namespace engine
