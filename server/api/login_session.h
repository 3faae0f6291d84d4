// What every login shares: the title check and the start of a session (ticket, entity token,
// the login result). Call `start_session` with the lock held, inside the login's transaction.
#pragma once

#include "server/api/route_context.h"

#include <optional>
#include <string>

namespace backend_service {

// Refuses a TitleId that is not the service's title; an absent one stands for it.
void require_title(const RouteCall& call, const std::optional<std::string>& title_id);

// Issues a session ticket and an entity token for `player`, stores only their digests,
// records the login, and returns the login result.
nlohmann::json start_session(RouteCall& call, const store::PlayerRecord& player,
                             bool newly_created);

} // namespace backend_service
