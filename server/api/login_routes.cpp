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

// A login by an identity the service links to one player (custom id, device id): the player
// it names, or a new one when the request asks for it.
nlohmann::json login_with_identity(RouteCall& call, std::string_view field,
                                   std::optional<std::int64_t> (*find)(store::BackendStore&,
                                                                       const std::string&),
                                   void (*link)(RouteCall&, const std::string&, std::int64_t)) {
    RequestFields& f = call.fields;
    const std::string identity = f.required_text(field);
    note_if_too_long(f, field, identity, limits::identifier_bytes);
    const bool create = f.flag("CreateAccount").value_or(false);
    const auto title = f.text("TitleId");
    f.check();
    require_title(call, title);
    LoginThrottle& throttle = call.state.throttle;
    const std::string& address = call.request.client_address;
    // A guessed identity is a failed login too: an address that guesses often is refused.
    LoginThrottle::Attempt attempt = throttle.login_from(address, call.now);

    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    std::optional<PlayerRecord> player;
    std::optional<LoginThrottle::Attempt> new_account;
    if (const auto number = find(store, identity)) {
        player = store.player(*number);
    } else if (create) {
        new_account.emplace(throttle.account_from(address, call.now));
        player = store.create_player(utc_text(call.now));
    } else {
        attempt.count();
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    const bool created = new_account.has_value();
    link(call, identity, player->number);
    nlohmann::json result = start_session(call, *player, created);
    transaction.commit();
    if (new_account) {
        new_account->count();
    }
    return result;
}

std::optional<std::int64_t> find_custom_id(store::BackendStore& store, const std::string& id) {
    return store.player_for_custom_id(id);
}

void link_custom_id(RouteCall& call, const std::string& id, std::int64_t player) {
    if (!call.store().player_for_custom_id(id)) {
        call.store().link_custom_id(id, player);
    }
}

std::optional<std::int64_t> find_device(store::BackendStore& store, const std::string& id) {
    return store.player_for_android_device(id);
}

void touch_device(RouteCall& call, const std::string& id, std::int64_t player) {
    // Logging in with a device marks it as the last one used (UnlinkAndroidDeviceID's default).
    call.store().link_android_device(id, player, epoch_ms(call.now));
}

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
    return login_with_identity(call, "CustomId", find_custom_id, link_custom_id);
}

nlohmann::json login_with_android_device_id(RouteCall& call) {
    return login_with_identity(call, "AndroidDeviceId", find_device, touch_device);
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
    auto transaction = store.begin();
    if (username && store.account_by_username(*username)) {
        throw ApiError(ApiErrorName::UsernameNotAvailable, "Username not available");
    }
    if (email && store.account_by_email(*email)) {
        throw ApiError(ApiErrorName::EmailAddressNotAvailable, "Email address not available");
    }
    if (display_name && store.other_player_named(*display_name, 0)) {
        throw ApiError(ApiErrorName::NameNotAvailable, "Name not available");
    }
    PlayerRecord player = store.create_player(utc_text(call.now));
    if (display_name) {
        store.set_display_name(player.number, *display_name);
        player.display_name = display_name;
    }
    store.create_account(AccountRecord{player.number, username, email, hash});
    nlohmann::json session = start_session(call, player, true);
    transaction.commit();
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
