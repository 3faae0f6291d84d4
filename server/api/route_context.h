// What a route works with: the shared state, a leased store, the request's fields, the caller
// for routes that need a session, and the time of the request.
#pragma once

#include "server/api/backend_api.h"
#include "server/api/login_throttle.h"
#include "server/api/request_fields.h"
#include "server/leaderboard/rankings.h"
#include "server/store/backend_store.h"
#include "server/store/store_pool.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace backend_service {

// Everything the routes share. `stores` leases the storage; `throttle` and `rankings` guard
// themselves.
struct ServiceState {
    ServiceState(const std::string& database, ApiSettings api_settings);

    ApiSettings settings;
    store::StorePool stores;
    std::unique_ptr<leaderboard::Rankings> rankings;
    LoginThrottle throttle;
    // Signs the content download addresses; drawn at start, so older addresses end with it.
    const std::string content_signing_key;
};

struct RouteCall {
    ServiceState& state;
    const ApiRequest& request;
    RequestFields& fields;
    std::chrono::system_clock::time_point now;
    // Whether the route needs a session, and the digest of the request's session ticket.
    bool needs_session;
    std::string ticket_digest;
    // Held for the whole route unless the route takes the lock itself (see Route).
    store::StoreLease held;
    // The logged-in player, for routes that need a session; set by `enter`.
    std::optional<store::PlayerRecord> caller;

    // Takes the lock and, for a route that needs a session, checks it (NotAuthenticated when
    // it is missing, unknown or expired). Runs before the route for most routes; a route that
    // takes the lock itself calls it when it reaches storage.
    void enter();
    // The session check alone, for a route whose storage work runs in `write` (which holds
    // the store for it).
    void check_session();
    // Runs `work` in a transaction of its own: with SQLite in a group with other routes' writes,
    // with PostgreSQL on this route's lease.
    void write(const std::function<void(store::BackendStore&)>& work) {
        state.stores.write(held, work);
    }

    store::BackendStore& store() { return held.store(); }
    const store::PlayerRecord& player() const { return *caller; }
};

using RouteHandler = nlohmann::json (*)(RouteCall&);

} // namespace backend_service
