// The table of routes: path, who may call it, its handler and a one-line summary. It drives
// the dispatch and the operator guide's route list.
#pragma once

#include "server/api/route_context.h"

#include <span>
#include <string_view>

namespace backend_service {

enum class RouteAccess {
    Anyone,   // logins: no session yet
    Player,   // a valid, unexpired session ticket in X-Authorization
    Operator, // the operator key in X-SecretKey
};

struct Route {
    std::string_view path;
    RouteAccess access;
    // True for routes that take the lock themselves around storage only: the ones that hash
    // passwords, so that a slow hash never holds up other requests, and UpdateUserData, which
    // reads and checks its request first and then writes in a group (store/group_commit.h). A
    // refusal such a route makes before `enter` is answered only once the caller's session has been
    // checked.
    bool takes_lock_itself;
    RouteHandler handler;
    std::string_view summary;
    // True for the routes that hash a password: they run on the password workers, never on a
    // thread that serves connections.
    bool hashes_password = false;
};

std::span<const Route> route_table();
const Route* find_route(std::string_view path);

} // namespace backend_service
