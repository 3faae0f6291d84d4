// The player's friend list: one way (adding a friend changes only the player's own list), each
// friend with the player's tags for them.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/route_handlers.h"
#include "server/api/utc_time.h"

namespace backend_service::routes {

namespace {

using store::PlayerRecord;

// The player a friend route names by FriendPlayFabId; never the caller.
PlayerRecord named_friend(RouteCall& call, const std::string& playfab_id) {
    auto player = call.store().player_by_id(playfab_id);
    if (!player) {
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    return std::move(*player);
}

void refuse_unless_on_list(bool on_list) {
    if (!on_list) {
        throw ApiError(ApiErrorName::AccountNotFound, "The player is not on the friend list");
    }
}

// The one player AddFriend names by id, username, email or display name.
std::optional<PlayerRecord> friend_to_add(RouteCall& call) {
    RequestFields& f = call.fields;
    // Blank identifiers count as not given.
    const auto playfab_id = f.nonempty_text("FriendPlayFabId");
    const auto username = f.nonempty_text("FriendUsername");
    const auto email = f.nonempty_text("FriendEmail");
    const auto display_name = f.nonempty_text("FriendTitleDisplayName");
    const int named = int{playfab_id.has_value()} + int{username.has_value()} +
                      int{email.has_value()} + int{display_name.has_value()};
    if (named != 1) {
        f.note("FriendPlayFabId", "Exactly one of FriendPlayFabId, FriendUsername, FriendEmail "
                                  "and FriendTitleDisplayName is required.");
    }
    f.check();
    store::BackendStore& store = call.store();
    if (playfab_id) {
        return store.player_by_id(*playfab_id);
    }
    if (display_name) {
        return store.player_by_display_name(*display_name);
    }
    const auto account =
        username ? store.account_by_username(*username) : store.account_by_email(*email);
    return account ? store.player(account->player) : std::nullopt;
}

} // namespace

nlohmann::json add_friend(RouteCall& call) {
    const auto found = friend_to_add(call);
    if (!found) {
        throw ApiError(ApiErrorName::AccountNotFound, "User not found");
    }
    const std::int64_t player = call.player().number;
    if (found->number == player) {
        throw ApiError(ApiErrorName::InvalidParams, "A player cannot be their own friend",
                       {{"FriendPlayFabId", {"A player cannot be their own friend."}}});
    }
    store::BackendStore& store = call.store();
    auto transaction = store.begin();
    if (store.friend_count(player) >= limits::friends_max) {
        throw ApiError(
            ApiErrorName::InvalidParams, "The friend list is full",
            {{"FriendPlayFabId",
              {"A player may have at most " + std::to_string(limits::friends_max) + " friends."}}});
    }
    if (!store.add_friend(player, found->number, epoch_ms(call.now))) {
        throw ApiError(ApiErrorName::UsersAlreadyFriends, "The player is already a friend");
    }
    transaction.commit();
    return {{"Created", true}};
}

nlohmann::json remove_friend(RouteCall& call) {
    const std::string id = call.fields.required_text("FriendPlayFabId");
    call.fields.check();
    const PlayerRecord friend_player = named_friend(call, id);
    refuse_unless_on_list(call.store().remove_friend(call.player().number, friend_player.number));
    return nlohmann::json::object();
}

nlohmann::json set_friend_tags(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string id = f.required_text("FriendPlayFabId");
    const std::vector<std::string> tags = f.required_texts("Tags");
    if (tags.size() > limits::tags_per_friend) {
        f.note("Tags", "The Tags field may hold at most " +
                           std::to_string(limits::tags_per_friend) + " tags.");
    }
    for (const std::string& tag : tags) {
        if (tag.empty() || tag.size() > limits::tag_bytes) {
            f.note("Tags",
                   "Each tag must be 1 to " + std::to_string(limits::tag_bytes) + " bytes long.");
            break;
        }
    }
    f.check();
    const PlayerRecord friend_player = named_friend(call, id);
    refuse_unless_on_list(
        call.store().set_friend_tags(call.player().number, friend_player.number, tags));
    return nlohmann::json::object();
}

nlohmann::json get_friends_list(RouteCall& call) {
    RequestFields& f = call.fields;
    // The service knows no Steam, Facebook or Xbox friends; the flags are read and change nothing.
    f.flag("IncludeSteamFriends");
    f.flag("IncludeFacebookFriends");
    f.text("XboxToken");
    f.object("ProfileConstraints");
    f.check();
    nlohmann::json list = nlohmann::json::array();
    for (const store::FriendRecord& entry : call.store().friends(call.player().number)) {
        nlohmann::json item = {{"FriendPlayFabId", entry.player.playfab_id}, {"Tags", entry.tags}};
        if (entry.username) {
            item["Username"] = *entry.username;
        }
        if (entry.player.display_name) {
            item["TitleDisplayName"] = *entry.player.display_name;
        }
        list.push_back(std::move(item));
    }
    return {{"Friends", list}};
}

} // namespace backend_service::routes
