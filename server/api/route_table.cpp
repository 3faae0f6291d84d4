// The route table.
#include "server/api/route_table.h"

#include "server/api/route_handlers.h"

#include <array>

namespace backend_service {

namespace {

using enum RouteAccess;
using namespace routes;

// Holds the routes as one compile-time array, which the two functions below expose: `route_table`
// hands out the whole list and `find_route` looks up one entry by its path. An entry's fields are
// positional: path, access, takes_lock_itself, handler, summary, and hashes_password, which is
// false when left out. UpdateUserData sets the first flag alone, so it takes the lock itself but
// stays off the password workers; the four password routes set both. A new route needs its handler
// declared in route_handlers.h and one entry here, and the array's size follows from the entries.
constexpr std::array table = {
    Route{"Client/LoginWithAndroidDeviceID", Anyone, false, login_with_android_device_id,
          "log in with an Android device id, creating the account when CreateAccount is true"},
    Route{"Client/LoginWithCustomID", Anyone, false, login_with_custom_id,
          "log in with a title-chosen id, creating the account when CreateAccount is true"},
    Route{"Client/LoginWithEmailAddress", Anyone, true, login_with_email_address,
          "log in with the email and password of a registered account", true},
    Route{"Client/LoginWithPlayFab", Anyone, true, login_with_playfab,
          "log in with the username and password of a registered account", true},
    Route{"Client/RegisterPlayFabUser", Anyone, true, register_playfab_user,
          "create an account with a username and/or email and a password", true},
    Route{"Client/LinkAndroidDeviceID", Player, false, link_android_device_id,
          "link an Android device id to the player (ForceLink takes it from another player)"},
    Route{"Client/UnlinkAndroidDeviceID", Player, false, unlink_android_device_id,
          "unlink an Android device id (the last one used when none is named)"},
    Route{"Client/LinkFacebookAccount", Player, false, link_facebook_account,
          "always refused: Facebook tokens cannot be verified here"},
    Route{"Client/GetAccountInfo", Player, false, get_account_info,
          "account information of the player or of the player a PlayFabId, Username, Email or "
          "TitleDisplayName names (private parts for the player alone)"},
    Route{"Client/UpdateUserTitleDisplayName", Player, false, update_user_title_display_name,
          "set the player's display name, unique in the title"},
    Route{
        "Client/GetPlayerProfile", Player, false, get_player_profile,
        "the public profile of the player or of PlayFabId, the parts ProfileConstraints asks for"},
    Route{"Client/GetPlayFabIDsFromFacebookIDs", Player, false, get_playfab_ids_from_facebook_ids,
          "the players linked to Facebook ids (none can be here)"},
    Route{"Client/AddUsernamePassword", Player, true, add_username_password,
          "give the player's account a username, email and password", true},
    Route{"Client/AddOrUpdateContactEmail", Player, false, add_or_update_contact_email,
          "set the player's contact email"},
    Route{"Client/RemoveContactEmail", Player, false, remove_contact_email,
          "remove the player's contact email"},
    Route{"Client/AddFriend", Player, false, add_friend,
          "add a player to the player's friend list"},
    Route{"Client/RemoveFriend", Player, false, remove_friend,
          "remove a player from the player's friend list"},
    Route{"Client/SetFriendTags", Player, false, set_friend_tags,
          "set the player's tags for one friend"},
    Route{"Client/GetFriendsList", Player, false, get_friends_list, "the player's friend list"},
    Route{"Client/WritePlayerEvent", Player, false, write_player_event,
          "store an event of the player (the newest ones are kept)"},
    Route{"Client/GetUserData", Player, false, get_user_data,
          "the player's data, or another player's Public entries"},
    Route{"Client/UpdateUserData", Player, true, update_user_data,
          "write and remove the player's data entries"},
    Route{"Client/GetTitleData", Player, false, get_title_data, "the title's data"},
    Route{"Client/GetPublisherData", Player, false, get_publisher_data, "the publisher's data"},
    Route{"Client/GetUserPublisherData", Player, false, get_user_publisher_data,
          "the player's publisher data, or another player's Public entries"},
    Route{"Client/GetPlayerStatistics", Player, false, get_player_statistics,
          "the player's statistics at their current versions"},
    Route{"Client/UpdatePlayerStatistics", Player, false, update_player_statistics,
          "post the player's statistics, when the title lets clients do so"},
    Route{"Client/GetLeaderboard", Player, false, get_leaderboard,
          "a page of a statistic's leaderboard"},
    Route{"Client/GetLeaderboardAroundPlayer", Player, false, get_leaderboard_around_player,
          "the leaderboard around a player"},
    Route{"Client/GetFriendLeaderboard", Player, false, get_friend_leaderboard,
          "the leaderboard of the player and their friends"},
    Route{"Client/GetCatalogItems", Player, false, get_catalog_items,
          "the items of a catalogue (CatalogVersion; the default one when absent)"},
    Route{"Client/GetStoreItems", Player, false, get_store_items,
          "the items of a store of a catalogue, with the store's prices"},
    Route{"Client/GetUserInventory", Player, false, get_user_inventory,
          "the player's item instances and virtual currency balances"},
    Route{"Client/ConsumeItem", Player, false, consume_item,
          "use up ConsumeCount uses of one of the player's item instances (gone at 0)"},
    Route{"Client/UnlockContainerInstance", Player, false, unlock_container_instance,
          "open one of the player's containers (with its key) and grant what it holds"},
    Route{"Client/PurchaseItem", Player, false, purchase_item,
          "buy one item at its store or catalogue price in a virtual currency"},
    Route{"Client/StartPurchase", Player, false, start_purchase,
          "start an order of several items; answers its OrderId and the ways to pay"},
    Route{"Client/PayForPurchase", Player, false, pay_for_purchase,
          "choose how the player's started order is paid"},
    Route{"Client/ConfirmPurchase", Player, false, confirm_purchase,
          "take the payment of the player's paid order and grant its items"},
    Route{"Client/AddUserVirtualCurrency", Player, false, add_user_virtual_currency,
          "add to the player's balance, when the title lets clients do so"},
    Route{"Client/SubtractUserVirtualCurrency", Player, false, subtract_user_virtual_currency,
          "subtract from the player's balance, when the title lets clients do so"},
    Route{"Client/RegisterForIOSPushNotification", Player, false,
          register_for_ios_push_notification, "keep the player's iOS push DeviceToken"},
    Route{"Client/AndroidDevicePushNotificationRegistration", Player, false,
          android_device_push_notification_registration,
          "keep the player's Android push DeviceToken"},
    Route{"Client/GetTitleNews", Player, false, get_title_news,
          "the title's newest news, Count of them (10 when absent)"},
    Route{"Client/GetContentDownloadUrl", Player, false, get_content_download_url,
          "a download address, served by this service, for a file of the content folder"},
    Route{"Client/ExecuteCloudScript", Player, false, execute_cloud_script,
          "run one of the server-side functions the operator enabled"},
    Route{"Admin/SetTitleData", Operator, false, admin_set_title_data,
          "set or (null Value) remove one title data key"},
    Route{"Admin/SetPublisherData", Operator, false, admin_set_publisher_data,
          "set or (null Value) remove one publisher data key"},
    Route{"Admin/GetUserData", Operator, false, admin_get_user_data,
          "any player's data, Private entries included (support)"},
    Route{"Admin/SetCatalogItems", Operator, false, admin_set_catalog_items,
          "set a catalogue's items, replacing the ones it had"},
    Route{"Admin/UpdateCatalogItems", Operator, false, admin_update_catalog_items,
          "add or replace items of a catalogue"},
    Route{"Admin/GetCatalogItems", Operator, false, admin_get_catalog_items,
          "the items of a catalogue"},
    Route{"Admin/SetStoreItems", Operator, false, admin_set_store_items,
          "set a store's items and marketing data, replacing the ones it had"},
    Route{"Admin/UpdateStoreItems", Operator, false, admin_update_store_items,
          "add or replace items of a store"},
    Route{"Admin/GetStoreItems", Operator, false, admin_get_store_items, "the items of a store"},
    Route{"Admin/AddVirtualCurrencyTypes", Operator, false, admin_add_virtual_currency_types,
          "define virtual currencies (or change their names and initial deposits)"},
    Route{"Admin/ListVirtualCurrencyTypes", Operator, false, admin_list_virtual_currency_types,
          "the title's virtual currencies"},
    Route{"Admin/AddNews", Operator, false, admin_add_news, "add a news item"},
    Route{"Admin/GrantItemsToUsers", Operator, false, admin_grant_items_to_users,
          "grant catalogue items to players"},
    Route{"Admin/AddUserVirtualCurrency", Operator, false, admin_add_user_virtual_currency,
          "add to a player's balance"},
    Route{"Admin/GetUserInventory", Operator, false, admin_get_user_inventory,
          "a player's item instances and balances"},
};

} // namespace

// The span points straight at `table`, which has static storage, so a caller may keep it for the
// life of the program. The entries are constants set at compile time, so several threads can read
// them without a lock, and so can the constructors of other static objects at start. The order is
// the one written above, by subject and not by path, so a binary search on it would not work.
std::span<const Route> route_table() {
    // The array converts to a span of its exact length, so an entry added above reaches the
    // callers with no count to update.
    return table;
}

// Gives the entry for a path, or nullptr when no route has it, which the caller must test before
// reading the access or the handler. The path has to come in the table's own form:
// "Client/AddFriend" is found, while "/Client/AddFriend", "client/addfriend" and
// "Client/AddFriend?x=1" all give nullptr. The prefix has no meaning here: who may call a route is
// told by the entry's `access`, so a new Admin path is for operators because its entry says
// Operator, not because of its name.
const Route* find_route(std::string_view path) {
    // A plain scan from the top, by reference so that the address taken below is that of the
    // table's entry and not of a copy in the loop. Two entries with the same path would compile,
    // but the later one would never be reached, so paths must stay unique. The table has well
    // under a hundred entries, so a lookup is a short run of comparisons.
    for (const Route& route : table) {
        // Both sides are string_view, so this compares length and bytes, not addresses, and copies
        // nothing. The whole path must match: "Client/GetUserDataX" does not find
        // "Client/GetUserData", and the two AddUserVirtualCurrency entries, one under Client and
        // one under Admin, cannot be taken for each other.
        if (route.path == path) {
            // The pointer leads into the table, so it stays valid after the return, must not be
            // freed, and is the same for each lookup of the same path.
            return &route;
        }
    }
    // An unknown path is an ordinary outcome, told by the return value and not by an exception, so
    // the caller decides how to answer it.
    return nullptr;
}

} // namespace backend_service
