// The player's account: account information, the title display name, the public profile, a
// username with a password, and the contact email. A player reads other players' public parts
// only; nobody but the player changes their account.
#include "server/api/account_rules.h"
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/route_handlers.h"
#include "server/auth/password_hash.h"
#include "server/store/store_errors.h"

namespace backend_service::routes {

namespace {

using store::PlayerRecord;

// Turns an empty lookup into the AccountNotFound error, so the routes can chain their lookups and
// handle a missing player in one place. The record is moved out of the by-value parameter.
PlayerRecord found_or_refused(std::optional<PlayerRecord> player) {
    if (!player) {
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    return std::move(*player);
}

// Account lookups give an account record that holds only the player's number, so a second read
// fetches the player. No account gives no player, which found_or_refused then reports.
std::optional<PlayerRecord> player_of_account(RouteCall& call,
                                              const std::optional<store::AccountRecord>& account) {
    return account ? call.store().player(account->player) : std::nullopt;
}

// Builds the answer from two records: the player, which must exist, and the account with username
// and email, which may not. Fields without a value are left out rather than sent as null.
nlohmann::json account_info(RouteCall& call, const PlayerRecord& player) {
    const auto account = call.store().account_of(player.number);
    nlohmann::json title_info = {
        {"Created", player.created},
        {"FirstLogin", player.created},
        {"isBanned", false},
        {"TitlePlayerAccount", {{"Id", player.title_player_id}, {"Type", "title_player_account"}}}};
    if (player.display_name) {
        title_info["DisplayName"] = *player.display_name;
    }
    if (player.last_login) {
        title_info["LastLogin"] = *player.last_login;
    }
    nlohmann::json info = {
        {"PlayFabId", player.playfab_id}, {"Created", player.created}, {"TitleInfo", title_info}};
    if (account && account->username) {
        info["Username"] = *account->username;
    }
    // Another player's email is theirs alone.
    const bool own = player.number == call.player().number;
    if (own) {
        // The owner gets this object even when there is no email to put in it; for another player
        // the key is absent altogether.
        info["PrivateInfo"] = nlohmann::json::object();
        if (account && account->email) {
            info["PrivateInfo"]["Email"] = *account->email;
        }
    }
    return info;
}

// A flag of ProfileConstraints; absent or false is off.
bool shown(RequestFields& f, const nlohmann::json* constraints, const char* flag) {
    // The null test comes first because callers pass the constraints on even when the request has
    // none. An explicit JSON null counts as absent.
    if (constraints == nullptr || !constraints->contains(flag) || (*constraints)[flag].is_null()) {
        return false;
    }
    const nlohmann::json& value = (*constraints)[flag];
    if (!value.is_boolean()) {
        // The problem is only noted here, so the caller must run check() after reading its flags.
        // The false returned meanwhile just lets the remaining flags be read and reported
        // together.
        f.note(std::string("ProfileConstraints.") + flag, "The field must be true or false.");
        return false;
    }
    return value.get<bool>();
}

// What a player who already has an account, or whose choice another account has, cannot add.
void refuse_taken(RouteCall& call, const std::string& username, const std::string& email) {
    // The player's own account is tested before the names, so someone who already has one hears
    // that even when the username is taken too. It returns quietly when nothing is in the way.
    store::BackendStore& store = call.store();
    if (store.account_of(call.player().number)) {
        throw ApiError(ApiErrorName::AccountAlreadyLinked,
                       "The player already has a username and password");
    }
    refuse_taken_username_or_email(store, username, email);
}

} // namespace

// Finds a player by one of four identifiers, or the caller when none is given, and describes them.
nlohmann::json get_account_info(RouteCall& call) {
    RequestFields& f = call.fields;
    // The first identifier given names the player; blank ones count as not given.
    const auto playfab_id = f.nonempty_text("PlayFabId");
    const auto username = f.nonempty_text("Username");
    const auto email = f.nonempty_text("Email");
    const auto display_name = f.nonempty_text("TitleDisplayName");
    f.check();
    store::BackendStore& store = call.store();
    // The caller is the default, and a given identifier replaces it even when its lookup finds
    // nothing. An unknown PlayFabId therefore ends as not found; it falls back neither to the
    // Username sent with it nor to the caller.
    std::optional<PlayerRecord> player = call.caller;
    if (playfab_id) {
        player = store.player_by_id(*playfab_id);
    } else if (username) {
        player = player_of_account(call, store.account_by_username(*username));
    } else if (email) {
        player = player_of_account(call, store.account_by_email(*email));
    } else if (display_name) {
        player = store.player_by_display_name(*display_name);
    }
    return {{"AccountInfo", account_info(call, found_or_refused(std::move(player)))}};
}

// Works on the trimmed name throughout: the rules, the search for a namesake, the stored value and
// the answer all see the same text.
nlohmann::json update_user_title_display_name(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string name = trimmed(f.required_text("DisplayName"));
    // The name rules run only when the field itself was read without problems, so a missing name
    // is not reported a second time as a bad one.
    if (!f.has_problems()) {
        check_display_name(f, "DisplayName", name);
    }
    f.check();
    const std::int64_t player = call.player().number;
    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    // The player's own number is passed so that their present name does not count as taken, and
    // saving it again works. The search and the write share one transaction.
    if (store.other_player_named(name, player)) {
        throw ApiError(ApiErrorName::NameNotAvailable, "Name not available");
    }
    store.set_display_name(player, name);
    // The commit comes before the leaderboard label changes: if it fails, the exception skips the
    // relabelling and the rankings keep the name that is still stored.
    transaction.commit();
    // The leaderboards show the new name from now on.
    call.state.rankings->set_label(player, {call.player().playfab_id, name});
    return {{"DisplayName", name}};
}

// Shows the id and title always, and the rest by flag. A field that was asked for but has no
// value, such as the last login of a player without one, is left out.
nlohmann::json get_player_profile(RouteCall& call) {
    RequestFields& f = call.fields;
    const auto playfab_id = f.nonempty_text("PlayFabId");
    const nlohmann::json* constraints = f.object("ProfileConstraints");
    // Without constraints a profile shows the display name alone.
    const bool display_name = constraints == nullptr || shown(f, constraints, "ShowDisplayName");
    // With no constraints this flag and those below come out false. Once constraints are given,
    // the display name needs its own flag as well: an empty object shows none of the optional
    // fields.
    const bool created = shown(f, constraints, "ShowCreated");
    const bool last_login = shown(f, constraints, "ShowLastLogin");
    const bool locations = shown(f, constraints, "ShowLocations");
    const bool emails = shown(f, constraints, "ShowContactEmailAddresses");
    f.check();
    const PlayerRecord player =
        found_or_refused(playfab_id ? call.store().player_by_id(*playfab_id) : call.caller);

    nlohmann::json profile = {{"PlayerId", player.playfab_id},
                              {"TitleId", call.state.settings.title_id}};
    if (display_name && player.display_name) {
        profile["DisplayName"] = *player.display_name;
    }
    if (created) {
        profile["Created"] = player.created;
    }
    if (last_login && player.last_login) {
        profile["LastLogin"] = *player.last_login;
    }
    if (locations) {
        profile["Locations"] = nlohmann::json::array(); // the service keeps no locations
    }
    // Contact emails are shown to their owner only.
    if (emails && player.number == call.player().number) {
        // The owner gets an empty list when no contact email is set, which differs from the key
        // being absent when the flag is off or the profile is another player's.
        profile["ContactEmailAddresses"] = nlohmann::json::array();
        if (const auto email = call.store().contact_email(player.number)) {
            profile["ContactEmailAddresses"].push_back(
                {{"EmailAddress", *email}, {"Name", "email_1"}, {"VerificationStatus", "Pending"}});
        }
    }
    return {{"PlayerProfile", profile}};
}

// Validates the list as a working lookup would, so a missing or overlong one is still an error
// although the result is empty.
nlohmann::json get_playfab_ids_from_facebook_ids(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::vector<std::string> ids = f.required_texts("FacebookIDs");
    if (ids.size() > limits::facebook_ids_per_request) {
        f.note("FacebookIDs", "The FacebookIDs field may hold at most " +
                                  std::to_string(limits::facebook_ids_per_request) + " ids.");
    }
    f.check();
    // No account links Facebook here (LinkFacebookAccount is refused), so none is found.
    return {{"Data", nlohmann::json::array()}};
}

// Adds an account to the calling player. The rules on the text come first, then the check for
// taken names, the hash, and a second check together with the insert.
nlohmann::json add_username_password(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string username = f.required_text("Username");
    const std::string email = f.required_text("Email");
    const std::string password = f.required_text("Password");
    // An empty value skips its format rules, since required_text has already dealt with it; the
    // same goes for the email and the password below.
    if (!username.empty()) {
        check_username(f, "Username", username);
    }
    if (!email.empty()) {
        check_email(f, "Email", email);
    }
    if (!password.empty()) {
        check_password(f, "Password", password);
    }
    f.check();
    // Checked before the slow hash, so that a refused request costs no hashing, and again
    // after it in the transaction that adds the account.
    call.enter();
    refuse_taken(call, username, email);
    // The lock is let go for the length of the hash so that other requests need not wait for it.
    // Whatever was read from the store before this point may be stale afterwards.
    call.held.unlock();

    const std::string hash = auth::hash_password(password, call.state.settings.password_limits);

    // Taken again before the store is touched; everything from here to the return runs under it.
    call.held.lock();
    store::BackendStore& store = call.store();
    try {
        auto transaction = store.begin();
        // This repeat is the check that counts: while the lock was free, another request could
        // have added an account for this player or taken the username or email.
        refuse_taken(call, username, email);
        store.create_account(store::AccountRecord{call.player().number, username, email, hash});
        transaction.commit();
    } catch (const store::UniqueViolation&) {
        // Another instance added the username or the email since the check.
        refuse_taken(call, username, email);
        // Reached when the repeated check finds nothing taken, so the violation has no better
        // explanation and goes on to the caller unchanged.
        throw;
    }
    return {{"Username", username}};
}

// Sets the contact email, which is kept apart from the account's login email: get_player_profile
// shows this one, while get_account_info shows the other. A later call replaces the earlier
// address.
nlohmann::json add_or_update_contact_email(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string email = f.required_text("EmailAddress");
    if (!email.empty()) {
        check_email(f, "EmailAddress", email);
    }
    f.check();
    call.store().set_contact_email(call.player().number, email);
    return nlohmann::json::object();
}

nlohmann::json remove_contact_email(RouteCall& call) {
    call.fields.check();
    // Clearing is a write of no value and looks for no existing email first, so the route itself
    // raises no error when there was none.
    call.store().set_contact_email(call.player().number, std::nullopt);
    return nlohmann::json::object();
}

} // namespace backend_service::routes
