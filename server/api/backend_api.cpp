// The service's routes over the store: finding the route, reading the body, checking who calls,
// running the route on a leased store, and turning its outcome into an answer.
#include "server/api/backend_api.h"

#include "server/api/api_error.h"
#include "server/api/content_files.h"
#include "server/api/data_limits.h"
#include "server/api/plain_json.h"
#include "server/api/route_table.h"
#include "server/api/seed.h"
#include "server/api/utc_time.h"
#include "server/auth/password_workers.h"
#include "server/auth/secure_random.h"

#include <nlohmann/json.hpp>

#include <future>
#include <iostream>
#include <utility>
#include <vector>

namespace backend_service {

namespace {

// Whether JSON text nests deeper than `limit`, counted without parsing (strings skipped).
bool nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

nlohmann::json parse_body(const std::string& body) {
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
        return nlohmann::json::object(); // an empty body asks nothing in particular
    }
    if (nests_deeper_than(body, limits::json_depth)) {
        throw ApiError(ApiErrorName::InvalidRequest, "The request body nests too deeply");
    }
    // Nearly every body is plain JSON, read quickly; the rest, every malformed body among them,
    // is left to the full parser.
    std::optional<nlohmann::json> plain = read_plain_json(body, limits::json_depth);
    nlohmann::json parsed = plain ? std::move(*plain) : nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        throw ApiError(ApiErrorName::InvalidRequest, "The request body is not valid JSON");
    }
    if (!parsed.is_object()) {
        throw ApiError(ApiErrorName::InvalidRequest, "The request body must be a JSON object");
    }
    return parsed;
}

void check_operator(const ApiSettings& settings, const ApiRequest& request) {
    if (settings.secret_key.empty()) {
        throw ApiError(ApiErrorName::NotAuthorized,
                       "Operator routes are off: the service has no secret key");
    }
    if (!auth::secrets_equal(request.secret_key, settings.secret_key)) {
        throw ApiError(ApiErrorName::NotAuthorized, "Missing or wrong X-SecretKey");
    }
}

std::string shortened(std::string_view text) {
    return std::string(text.substr(0, 100));
}

} // namespace

ServiceState::ServiceState(const std::string& database, ApiSettings api_settings)
    : settings(std::move(api_settings)), stores(database, settings.database_connections),
      throttle(settings.throttle), content_signing_key(auth::random_hex(32)) {
    if (!settings.log) {
        settings.log = [](const std::string& line) { std::cerr << line << '\n'; };
    }
    rankings =
        leaderboard::make_rankings({settings.redis, settings.redis_prefix, settings.title_id});
    // The players' labels are read when a board first shows them.
    if (rankings->needs_fill()) {
        auto lease = stores.lease();
        lease.lock();
        const auto fill = rankings->fill();
        lease.store().for_each_player_statistic([&fill](const store::StatisticRecord& record) {
            fill->add({record.name, record.version},
                      {record.player, record.sequence, record.value});
        });
        fill->finish();
    }
}

void RouteCall::enter() {
    if (!held.owns_lock()) {
        held.lock();
    }
    check_session();
}

void RouteCall::check_session() {
    if (!needs_session || caller) {
        return;
    }
    if (!request.authorization.empty()) {
        caller = store().session_owner(ticket_digest, epoch_ms(now));
    }
    if (!caller) {
        throw ApiError(ApiErrorName::NotAuthenticated,
                       "This API method needs a valid session ticket; log in again");
    }
}

struct BackendApi::Impl {
    Impl(const std::string& database, ApiSettings settings)
        : state(database, std::move(settings)),
          workers(state.settings.password_threads, state.settings.password_queue) {}

    ApiResponse answer(const ApiRequest& request);
    ApiResponse answer_or_refusal(const ApiRequest& request);

    ServiceState state;
    // Declared after the state they use, so that they finish their jobs before it goes.
    auth::PasswordWorkers workers;
};

ApiResponse BackendApi::Impl::answer(const ApiRequest& request) {
    const Route* route = find_route(request.route);
    if (route == nullptr) {
        // The path is the client's: the message does not repeat it.
        throw ApiError(ApiErrorName::APINotFound, "No such API method on this service");
    }
    const nlohmann::json body = parse_body(request.body);
    if (route->access == RouteAccess::Operator) {
        check_operator(state.settings, request);
    }
    const bool needs_session = route->access == RouteAccess::Player;
    // Hashed before the lock: hashing needs no database.
    std::string ticket_digest =
        needs_session ? auth::secret_digest(request.authorization) : std::string();
    RequestFields fields(body);
    RouteCall call{state,
                   request,
                   fields,
                   state.settings.clock(),
                   needs_session,
                   std::move(ticket_digest),
                   state.stores.lease(),
                   std::nullopt};
    if (!route->takes_lock_itself) {
        call.enter();
    }
    nlohmann::json data;
    try {
        data = route->handler(call);
    } catch (const ApiError& error) {
        // A route that checks its request before the lock answers a caller without a valid
        // session with that alone, as every other route does.
        if (call.needs_session && !call.caller && error.name() != ApiErrorName::NotAuthenticated) {
            call.enter();
        }
        throw;
    }
    if (call.held.owns_lock()) {
        call.held.unlock(); // the answer is written out without the lock
    }
    return success_answer(data);
}

BackendApi::BackendApi(const std::string& database, ApiSettings settings)
    : impl_(std::make_unique<Impl>(database, std::move(settings))) {}

BackendApi::~BackendApi() = default;

ApiResponse BackendApi::Impl::answer_or_refusal(const ApiRequest& request) {
    try {
        return answer(request);
    } catch (const ApiError& error) {
        return error_answer(error);
    } catch (const std::exception& error) {
        // What failed stays in the log; the client learns only that something did.
        state.settings.log("backend: " + shortened(request.route) + " failed: " + error.what());
        return error_answer(
            ApiError(ApiErrorName::InternalServerError, "The service failed to answer"));
    }
}

void BackendApi::handle_async(ApiRequest request, ApiAnswerSink done) {
    if (request.route.starts_with("Content/")) {
        // A file of the content folder: read from disk without a store.
        done(content_download(impl_->state.settings.content_dir, impl_->state.content_signing_key,
                              request, epoch_ms(impl_->state.settings.clock())));
        return;
    }
    const Route* route = find_route(request.route);
    if (route == nullptr || !route->hashes_password) {
        done(impl_->answer_or_refusal(request));
        return;
    }
    // The sink is shared so that it is still there for the refusal when the queue is full.
    auto sink = std::make_shared<ApiAnswerSink>(std::move(done));
    const bool queued = impl_->workers.post([impl = impl_.get(), request = std::move(request),
                                             sink] { (*sink)(impl->answer_or_refusal(request)); });
    if (!queued) {
        (*sink)(error_answer(ApiError(ApiErrorName::APIConcurrentRequestLimitExceeded,
                                      "The service is busy with other logins; try again shortly",
                                      std::chrono::seconds(1))));
    }
}

ApiResponse BackendApi::handle(const ApiRequest& request) {
    std::promise<ApiResponse> answered;
    std::future<ApiResponse> answer = answered.get_future();
    handle_async(request,
                 [&answered](ApiResponse response) { answered.set_value(std::move(response)); });
    return answer.get();
}

void BackendApi::apply_seed(const nlohmann::json& seed) {
    auto lease = impl_->state.stores.lease();
    lease.lock();
    backend_service::apply_seed(lease.store(), seed);
}

} // namespace backend_service
