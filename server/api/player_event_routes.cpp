// Player events: each stored with the service's time of arrival; a player's newest ones are
// kept and older ones forgotten, so that no player grows the database without end.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/route_handlers.h"
#include "server/api/utc_time.h"
#include "server/auth/secure_random.h"

#include <algorithm>
#include <cctype>

namespace backend_service::routes {

nlohmann::json write_player_event(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string name = f.required_text("EventName");
    const bool name_ok = std::all_of(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
    if (!name.empty() && (!name_ok || name.size() > limits::event_name_max)) {
        f.note("EventName", "The EventName field must be 1 to " +
                                std::to_string(limits::event_name_max) +
                                " letters, digits or '_'.");
    }
    const nlohmann::json* body = f.object("Body");
    f.text("Timestamp"); // the service keeps its own time of arrival
    f.check();
    const std::string text = body != nullptr ? body->dump() : std::string("{}");
    if (text.size() > limits::event_body_bytes) {
        throw ApiError(ApiErrorName::DataLengthExceeded,
                       "An event body may be at most " + std::to_string(limits::event_body_bytes) +
                           " bytes of JSON");
    }
    const store::PlayerEvent event{auth::random_hex(16), name, text, utc_text(call.now)};
    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    store.add_player_event(call.player().number, event, limits::events_kept_per_player);
    transaction.commit();
    return {{"EventId", event.event_id}};
}

} // namespace backend_service::routes
