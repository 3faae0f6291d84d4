// The libcurl HTTP client.
#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

void init_curl_once() {
    // Static initialisation runs once even when clients start on several threads. There is no
    // matching cleanup: other users of the TLS library may still run while the process exits.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        throw std::runtime_error("libcurl could not be initialised");
    }
}

bool same_header_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool has_header(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& header) { return same_header_name(header.first, name); });
}

// "host:port" of a URL, for error messages that must say where without saying what was sent;
// empty when the URL cannot be read.
std::string host_and_port(const std::string& url) {
    std::string result;
    CURLU* parsed = curl_url();
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            result = std::string(host) + ":" + port;
        }
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return result;
}

// The first option that could not be set, so that setting up a transfer reads as one list.
CURLcode first_failure(std::initializer_list<CURLcode> codes) {
    for (const CURLcode code : codes) {
        if (code != CURLE_OK) {
            return code;
        }
    }
    return CURLE_OK;
}

std::size_t append_to_body(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// One request from `send` until its callback has run.
struct Transfer {
    HttpRequest request;
    HttpClient::ResultCallback on_result;
    HttpClient::ErrorCallback on_error;
    std::string where;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error_text[CURL_ERROR_SIZE] = {};

    bool answered = false;
    HttpResponse response;
    HttpFailure failure;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    void fail(CURLcode code) {
        answered = false;
        failure.message = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
        if (!where.empty()) {
            failure.message += " (" + where + ")";
        }
    }

    void end(CURLcode code) {
        if (code != CURLE_OK) {
            fail(code);
            return;
        }
        answered = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    }

    void run_callback() {
        if (answered && on_result) {
            on_result(std::move(response));
        } else if (!answered && on_error) {
            on_error(std::move(failure));
        }
    }
};

bool add_header(curl_slist*& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) {
        return false;
    }
    list = grown;
    return true;
}

bool build_headers(Transfer& transfer) {
    for (const auto& [name, value] : transfer.request.headers) {
        // curl drops "Name:" with nothing after it; "Name;" sends the header with an empty value.
        if (!add_header(transfer.headers, value.empty() ? name + ";" : name + ": " + value)) {
            return false;
        }
    }
    if (!has_header(transfer.request, "Content-Type") &&
        !add_header(transfer.headers, "Content-Type: application/json")) {
        return false;
    }
    // Without this curl holds back bodies over a size until the server says "100 Continue",
    // which many servers never say: the request would stall for a second.
    return has_header(transfer.request, "Expect") || add_header(transfer.headers, "Expect:");
}

CURLcode set_method_and_body(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    if (request.method == "GET" && request.body.empty()) {
        return curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (request.method == "HEAD") {
        return curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    return first_failure({
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()),
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size())),
        request.method == "POST"
            ? CURLE_OK
            : curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()),
    });
}

CURLcode configure(Transfer& transfer, const HttpSettings& settings) {
    CURL* easy = transfer.easy;
    return first_failure({
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error_text),
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str()),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        // The frame loop's thread must never take a signal for a resolver time-out.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(settings.connect_timeout.count())),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(settings.total_timeout.count())),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L),
        settings.ca_file.empty() ? CURLE_OK
                                 : curl_easy_setopt(easy, CURLOPT_CAINFO, settings.ca_file.c_str()),
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers),
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append_to_body),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.response.body),
        set_method_and_body(transfer),
    });
}

} // namespace

struct CurlHttpClient::Transfers {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    // Ended, or never started; their callbacks run in the next `poll`.
    std::deque<std::unique_ptr<Transfer>> ended;

    Transfers() : multi(curl_multi_init()) {
        if (multi == nullptr) {
            throw std::runtime_error("libcurl could not create a transfer set");
        }
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers() {
        for (const auto& entry : running) {
            curl_multi_remove_handle(multi, entry.first);
        }
        running.clear();
        ended.clear();
        curl_multi_cleanup(multi);
    }
};

CurlHttpClient::CurlHttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    init_curl_once();
    transfers_ = std::make_unique<Transfers>();
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(HttpRequest request, ResultCallback on_result, ErrorCallback on_error) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->on_result = std::move(on_result);
    transfer->on_error = std::move(on_error);
    transfer->where = host_and_port(transfer->request.url);

    // A request that cannot even start still ends in its error callback, from `poll` like any
    // other, never from inside `send`.
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        transfer->fail(CURLE_FAILED_INIT);
        transfers_->ended.push_back(std::move(transfer));
        return;
    }
    if (!build_headers(*transfer)) {
        transfer->fail(CURLE_OUT_OF_MEMORY);
        transfers_->ended.push_back(std::move(transfer));
        return;
    }
    if (const CURLcode code = configure(*transfer, settings_); code != CURLE_OK) {
        transfer->fail(code);
        transfers_->ended.push_back(std::move(transfer));
        return;
    }
    if (curl_multi_add_handle(transfers_->multi, transfer->easy) != CURLM_OK) {
        transfer->fail(CURLE_FAILED_INIT);
        transfers_->ended.push_back(std::move(transfer));
        return;
    }
    CURL* easy = transfer->easy;
    transfers_->running.emplace(easy, std::move(transfer));
    // Started now (a new connection is opened) rather than at the next poll.
    advance();
}

void CurlHttpClient::advance() {
    // A transfer that ends here is still read, and its callback run, by `poll`.
    int still_running = 0;
    curl_multi_perform(transfers_->multi, &still_running);
}

void CurlHttpClient::poll() {
    int still_running = 0;
    curl_multi_perform(transfers_->multi, &still_running);

    int messages_left = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &messages_left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with the handle's removal: read it first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(transfers_->multi, easy);
        const auto found = transfers_->running.find(easy);
        if (found == transfers_->running.end()) {
            continue;
        }
        found->second->end(result);
        transfers_->ended.push_back(std::move(found->second));
        transfers_->running.erase(found);
    }

    // Callbacks may send more requests; those join `running` and move on in the next poll.
    while (!transfers_->ended.empty()) {
        const std::unique_ptr<Transfer> transfer = std::move(transfers_->ended.front());
        transfers_->ended.pop_front();
        transfer->run_callback();
    }
}

std::size_t CurlHttpClient::in_flight() const {
    return transfers_->running.size() + transfers_->ended.size();
}

} // namespace engine
