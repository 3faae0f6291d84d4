// The login routes: by device id or custom id (which may create the account), by email or
// username with a password (which never create one), and the registration that gives an
// account its username, email and password.
#include "server/api/account_rules.h"
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/login_session.h"
#include "server/api/login_throttle.h"
#include "server/api/route_handlers.h"
#include "server/api/utc_time.h"
#include "server/auth/password_hash.h"
#include "server/store/store_errors.h"

namespace backend_service::routes {

namespace {

using store::AccountRecord;
using store::PlayerRecord;

void note_if_too_long(RequestFields& fields, std::string_view field, const std::string& value,
                      std::size_t max) {
    if (value.size() > max) {
        fields.note(std::string(field), "The " + std::string(field) + " field may be at most " +
                                            std::to_string(max) + " bytes long.");
    }
}

// How a login finds and links one kind of identity (custom id, device id).
struct IdentityLinks {
    std::optional<std::int64_t> (*find)(store::BackendStore&, const std::string&);
    // Links the identity to the player it named.
    void (*link)(RouteCall&, const std::string&, std::int64_t);
    // Links it to a player just created for it: UniqueViolation when another instance linked
    // it meanwhile.
    void (*link_new)(RouteCall&, const std::string&, std::int64_t);
};

nlohmann::json identity_login_once(RouteCall& call, const std::string& identity, bool create,
                                   LoginThrottle::Attempt& attempt, const IdentityLinks& links) {
    LoginThrottle& throttle = call.state.throttle;
    const std::string& address = call.request.client_address;
    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    std::optional<PlayerRecord> player;
    std::optional<LoginThrottle::Attempt> new_account;
    if (const auto number = links.find(store, identity)) {
        player = store.player(*number);
        links.link(call, identity, player->number);
    } else if (create) {
        new_account.emplace(throttle.account_from(address, call.now));
        player = store.create_player(utc_text(call.now));
        links.link_new(call, identity, player->number);
    } else {
        attempt.count();
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    nlohmann::json result = start_session(call, *player, new_account.has_value());
    transaction.commit();
    if (new_account) {
        new_account->count();
    }
    return result;
}

// A login by an identity the service links to one player (custom id, device id): the player
// it names, or a new one when the request asks for it.
nlohmann::json login_with_identity(RouteCall& call, std::string_view field,
                                   const IdentityLinks& links) {
    RequestFields& f = call.fields;
    const std::string identity = f.required_text(field);
    note_if_too_long(f, field, identity, limits::identifier_bytes);
    const bool create = f.flag("CreateAccount").value_or(false);
    const auto title = f.text("TitleId");
    f.check();
    require_title(call, title);
    // A guessed identity is a failed login too: an address that guesses often is refused.
    LoginThrottle::Attempt attempt =
        call.state.throttle.login_from(call.request.client_address, call.now);
    try {
        return identity_login_once(call, identity, create, attempt, links);
    } catch (const store::UniqueViolation&) {
        // Another instance created a player for the same new identity at the same moment; this
        // one's player went with its transaction, and the second try finds the winner's.
    }
    return identity_login_once(call, identity, create, attempt, links);
}

std::optional<std::int64_t> find_custom_id(store::BackendStore& store, const std::string& id) {
    return store.player_for_custom_id(id);
}

void keep_custom_id(RouteCall&, const std::string&, std::int64_t) {
    // Found by its link, so linked already.
}

void link_custom_id(RouteCall& call, const std::string& id, std::int64_t player) {
    call.store().link_custom_id(id, player);
}

std::optional<std::int64_t> find_device(store::BackendStore& store, const std::string& id) {
    return store.player_for_android_device(id);
}

void touch_device(RouteCall& call, const std::string& id, std::int64_t player) {
    // Logging in with a device marks it as the last one used (UnlinkAndroidDeviceID's default).
    call.store().link_android_device(id, player, epoch_ms(call.now));
}

void add_device(RouteCall& call, const std::string& id, std::int64_t player) {
    call.store().add_android_device(id, player, epoch_ms(call.now));
}

constexpr IdentityLinks custom_id_links{find_custom_id, keep_custom_id, link_custom_id};
constexpr IdentityLinks device_links{find_device, touch_device, add_device};

// A password login: the account is read under the lock, the hash checked outside it. A
// throttled account is refused before its password is checked, so that guessing on goes nowhere.
nlohmann::json login_with_password(RouteCall& call, LoginThrottle::Attempt from_address,
                                   std::optional<AccountRecord> account,
                                   const std::string& password, ApiErrorName wrong_password,
                                   const char* wrong_password_message) {
    if (!account) {
        from_address.count();
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    LoginThrottle::Attempt to_account = call.state.throttle.login_to(account->player, call.now);
    if (!auth::verify_password(account->password_hash, password)) {
        from_address.count();
        to_account.count();
        throw ApiError(wrong_password, wrong_password_message);
    }
    call.held.lock();
    auto transaction = call.store().begin();
    const auto player = call.store().player(account->player);
    nlohmann::json result = start_session(call, *player, false);
    transaction.commit();
    return result;
}

} // namespace

nlohmann::json login_with_custom_id(RouteCall& call) {
    return login_with_identity(call, "CustomId", custom_id_links);
}

nlohmann::json login_with_android_device_id(RouteCall& call) {
    return login_with_identity(call, "AndroidDeviceId", device_links);
}

nlohmann::json login_with_email_address(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string email = f.required_text("Email");
    const std::string password = f.required_text("Password");
    const auto title = f.text("TitleId");
    f.check();
    require_title(call, title);
    auto from_address = call.state.throttle.login_from(call.request.client_address, call.now);
    call.held.lock();
    auto account = call.store().account_by_email(email);
    call.held.unlock();
    return login_with_password(call, std::move(from_address), std::move(account), password,
                               ApiErrorName::InvalidEmailOrPassword,
                               "Invalid email address or password");
}

nlohmann::json login_with_playfab(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string username = f.required_text("Username");
    const std::string password = f.required_text("Password");
    const auto title = f.text("TitleId");
    f.check();
    require_title(call, title);
    auto from_address = call.state.throttle.login_from(call.request.client_address, call.now);
    call.held.lock();
    auto account = call.store().account_by_username(username);
    call.held.unlock();
    return login_with_password(call, std::move(from_address), std::move(account), password,
                               ApiErrorName::InvalidUsernameOrPassword,
                               "Invalid username or password");
}

nlohmann::json register_playfab_user(RouteCall& call) {
    RequestFields& f = call.fields;
    const auto title = f.text("TitleId");
    const auto username = f.text("Username");
    const auto email = f.text("Email");
    const std::string password = f.required_text("Password");
    // Display names are kept without the blanks around them, as UpdateUserTitleDisplayName does.
    auto display_name = f.text("DisplayName");
    if (display_name) {
        display_name = trimmed(*display_name);
    }
    const bool require_both = f.flag("RequireBothUsernameAndEmail").value_or(true);
    if (require_both) {
        if (!username) {
            f.note("Username", "The Username field is required.");
        }
        if (!email) {
            f.note("Email", "The Email field is required.");
        }
    } else if (!username && !email) {
        f.note("Username", "A Username or an Email is required.");
    }
    if (username) {
        check_username(f, "Username", *username);
    }
    if (email) {
        check_email(f, "Email", *email);
    }
    if (!password.empty()) {
        check_password(f, "Password", password);
    }
    if (display_name) {
        check_display_name(f, "DisplayName", *display_name);
    }
    f.check();
    require_title(call, title);
    // Refused before the slow hash; counted only once the account is there.
    LoginThrottle::Attempt new_account =
        call.state.throttle.account_from(call.request.client_address, call.now);

    const std::string hash = auth::hash_password(password, call.state.settings.password_limits);

    call.held.lock();
    store::BackendStore& store = call.store();
    nlohmann::json session;
    try {
        auto transaction = store.begin();
        refuse_taken_username_or_email(store, username, email);
        if (display_name && store.other_player_named(*display_name, 0)) {
            throw ApiError(ApiErrorName::NameNotAvailable, "Name not available");
        }
        PlayerRecord player = store.create_player(utc_text(call.now));
        if (display_name) {
            store.set_display_name(player.number, *display_name);
            player.display_name = display_name;
        }
        store.create_account(AccountRecord{player.number, username, email, hash});
        session = start_session(call, player, true);
        transaction.commit();
    } catch (const store::UniqueViolation&) {
        // Another instance registered the username or the email since the check; its account
        // is committed, so the check now finds it. The new player went with the transaction.
        refuse_taken_username_or_email(store, username, email);
        throw;
    }
    new_account.count();

    nlohmann::json result = {{"PlayFabId", session["PlayFabId"]},
                             {"SessionTicket", session["SessionTicket"]},
                             {"EntityToken", session["EntityToken"]},
                             {"SettingsForUser", session["SettingsForUser"]}};
    if (username) {
        result["Username"] = *username;
    }
    return result;
}

} // namespace backend_service::routes
