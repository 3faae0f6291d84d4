// Linking and unlinking the identities a player logs in with.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/route_handlers.h"
#include "server/api/utc_time.h"
#include "server/store/store_errors.h"

namespace backend_service::routes {

// Links the device to the calling player. A device nobody owns is inserted, one the player already
// owns is linked again with the time of this call, and one owned by another player moves only with
// ForceLink. With owner 7 and caller 9, the call is refused without the flag and the device goes
// to 9 with it.
nlohmann::json link_android_device_id(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string device = f.required_text("AndroidDeviceId");
    if (device.size() > limits::identifier_bytes) {
        f.note("AndroidDeviceId", "The AndroidDeviceId field may be at most " +
                                      std::to_string(limits::identifier_bytes) + " bytes long.");
    }
    const bool force = f.flag("ForceLink").value_or(false);
    f.text("AndroidDevice");
    f.text("OS");
    f.check();

    store::BackendStore& store = call.store();
    const std::int64_t player = call.player().number;
    // Shared by the check before the write and by the lookup after a failed insert, so both ways
    // of losing the device give the caller the same error.
    const auto refuse_claimed = [] {
        throw ApiError(ApiErrorName::LinkedDeviceAlreadyClaimed,
                       "This device is already linked to another account");
    };
    try {
        auto transaction = store.begin();
        const auto owner = store.player_for_android_device(device);
        if (owner && *owner != player && !force) {
            refuse_claimed();
        }
        if (owner || force) {
            store.link_android_device(device, player, epoch_ms(call.now));
        } else {
            // A plain insert: another instance linking it meanwhile makes this one fail rather
            // than take it over without ForceLink.
            store.add_android_device(device, player, epoch_ms(call.now));
        }
        transaction.commit();
    } catch (const store::UniqueViolation&) {
        // The transaction went out of scope uncommitted before this handler runs, so the lookup
        // sees what the other writer stored. If that was the same player, the link asked for
        // exists and the call succeeds. An empty result also compares unequal to the player and is
        // refused.
        if (store.player_for_android_device(device) != player) {
            refuse_claimed();
        }
    }
    return nlohmann::json::object();
}

nlohmann::json unlink_android_device_id(RouteCall& call) {
    RequestFields& f = call.fields;
    auto device = f.text("AndroidDeviceId");
    f.check();

    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    // Without a device id, the one the store gives as the player's last is unlinked. The lookup
    // shares the transaction with the removal.
    if (!device) {
        device = store.last_android_device(call.player().number);
    }
    // An empty lookup result is unequal to the player's number, so an unknown device and another
    // player's device end in the same error. The throw leaves the transaction uncommitted.
    if (!device || store.player_for_android_device(*device) != call.player().number) {
        throw ApiError(ApiErrorName::AccountNotLinked,
                       "No such Android device is linked to this account");
    }
    store.unlink_android_device(*device);
    transaction.commit();
    return nlohmann::json::object();
}

nlohmann::json link_facebook_account(RouteCall& call) {
    // The fields are still read and checked, so a malformed request is told about its fields
    // before the refusal that every well-formed one gets.
    RequestFields& f = call.fields;
    f.required_text("AccessToken");
    f.flag("ForceLink");
    f.check();
    // Verifying a token needs Facebook's servers; an offline service can only refuse.
    throw ApiError(ApiErrorName::InvalidFacebookToken,
                   "This service cannot verify Facebook access tokens");
}

} // namespace backend_service::routes
