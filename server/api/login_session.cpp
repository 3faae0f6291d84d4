// Sessions: 256-bit random tickets and entity tokens, stored only as digests, expiring after
// the configured lifetime.
#include "server/api/login_session.h"

#include "server/api/api_error.h"
#include "server/api/utc_time.h"
#include "server/auth/secure_random.h"

#include <algorithm>

namespace backend_service {

namespace {

constexpr std::size_t secret_bytes = 32;

} // namespace

void require_title(const RouteCall& call, const std::optional<std::string>& title_id) {
    if (title_id && *title_id != call.state.settings.title_id) {
        throw ApiError(ApiErrorName::InvalidTitleId,
                       "This service serves another title than the one the request names");
    }
}

nlohmann::json start_session(RouteCall& call, const store::PlayerRecord& player,
                             bool newly_created) {
    store::BackendStore& store = call.store();
    const std::int64_t now_ms = epoch_ms(call.now);
    const auto expires = call.now + call.state.settings.ticket_lifetime;
    store.purge_expired(now_ms);
    // The new session makes one more: past the cap, the oldest go.
    store.keep_newest_sessions(player.number,
                               std::max(call.state.settings.sessions_per_player, 1) - 1);

    const std::string ticket = auth::random_hex(secret_bytes);
    const std::string entity_token = auth::random_hex(secret_bytes);
    store.add_session(auth::secret_digest(ticket), player.number, epoch_ms(expires));
    store.add_entity_token(auth::secret_digest(entity_token), player.number, epoch_ms(expires));

    const std::string now_text = utc_text(call.now);
    store.set_last_login(player.number, now_text);

    return {
        {"SessionTicket", ticket},
        {"PlayFabId", player.playfab_id},
        {"NewlyCreated", newly_created},
        // The previous login; the first login reports itself.
        {"LastLoginTime", player.last_login.value_or(now_text)},
        {"EntityToken",
         {{"EntityToken", entity_token},
          {"TokenExpiration", utc_text(expires)},
          {"Entity",
           {{"Id", player.title_player_id},
            {"Type", "title_player_account"},
            {"TypeString", "title_player_account"}}}}},
        {"SettingsForUser",
         {{"NeedsAttribution", false}, {"GatherDeviceInfo", false}, {"GatherFocusInfo", false}}},
    };
}

} // namespace backend_service
