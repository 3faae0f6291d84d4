// The handlers of the route table, one function per route, grouped by the file that holds them.
// Each returns the `data` of the success answer or throws ApiError.
#pragma once

#include "server/api/route_context.h"

#include <span>
#include <string_view>

namespace backend_service::routes {

// login_routes.cpp
nlohmann::json login_with_android_device_id(RouteCall& call);
// Listed for Anyone, like the Android login, and without a lock of its own, so `enter` runs before
// it but checks no session. `caller` is then empty, and `player()`, which dereferences it, must
// not be used.
nlohmann::json login_with_custom_id(RouteCall& call);
// Takes the lock itself and runs on a password worker: it has to keep the slow hash outside the
// lock and call `enter` when it reaches storage. The two handlers below follow the same rule.
nlohmann::json login_with_email_address(RouteCall& call);
nlohmann::json login_with_playfab(RouteCall& call);
nlohmann::json register_playfab_user(RouteCall& call);

// account_link_routes.cpp
nlohmann::json link_android_device_id(RouteCall& call);
nlohmann::json unlink_android_device_id(RouteCall& call);
nlohmann::json link_facebook_account(RouteCall& call);

// account_routes.cpp
nlohmann::json get_account_info(RouteCall& call);
nlohmann::json update_user_title_display_name(RouteCall& call);
nlohmann::json get_player_profile(RouteCall& call);
nlohmann::json get_playfab_ids_from_facebook_ids(RouteCall& call);
// The one handler here that needs a session and also hashes a password. It starts before `enter`,
// so `player()` has nothing to return until the session has been checked.
nlohmann::json add_username_password(RouteCall& call);
nlohmann::json add_or_update_contact_email(RouteCall& call);
nlohmann::json remove_contact_email(RouteCall& call);

// friend_routes.cpp
nlohmann::json add_friend(RouteCall& call);
nlohmann::json remove_friend(RouteCall& call);
nlohmann::json set_friend_tags(RouteCall& call);
nlohmann::json get_friends_list(RouteCall& call);

// player_event_routes.cpp
nlohmann::json write_player_event(RouteCall& call);

// player_data_routes.cpp
nlohmann::json get_user_data(RouteCall& call);
// Starts without the lock although it hashes nothing: it reads and checks its request first and
// then stores through `write`. That way of working goes with `check_session`, because `write`
// holds the store for it.
nlohmann::json update_user_data(RouteCall& call);
nlohmann::json get_user_publisher_data(RouteCall& call);
nlohmann::json admin_get_user_data(RouteCall& call);

// shared_data_routes.cpp
nlohmann::json get_title_data(RouteCall& call);
nlohmann::json get_publisher_data(RouteCall& call);
nlohmann::json admin_set_title_data(RouteCall& call);
nlohmann::json admin_set_publisher_data(RouteCall& call);

// statistics_routes.cpp
nlohmann::json get_player_statistics(RouteCall& call);
nlohmann::json update_player_statistics(RouteCall& call);

// leaderboard_routes.cpp
nlohmann::json get_leaderboard(RouteCall& call);
nlohmann::json get_leaderboard_around_player(RouteCall& call);
nlohmann::json get_friend_leaderboard(RouteCall& call);

// catalog_routes.cpp
nlohmann::json get_catalog_items(RouteCall& call);
nlohmann::json get_store_items(RouteCall& call);
nlohmann::json admin_get_catalog_items(RouteCall& call);
nlohmann::json admin_set_catalog_items(RouteCall& call);
nlohmann::json admin_update_catalog_items(RouteCall& call);
nlohmann::json admin_get_store_items(RouteCall& call);
nlohmann::json admin_set_store_items(RouteCall& call);
nlohmann::json admin_update_store_items(RouteCall& call);
nlohmann::json admin_add_virtual_currency_types(RouteCall& call);
nlohmann::json admin_list_virtual_currency_types(RouteCall& call);

// inventory_routes.cpp
nlohmann::json get_user_inventory(RouteCall& call);
nlohmann::json consume_item(RouteCall& call);
nlohmann::json unlock_container_instance(RouteCall& call);
nlohmann::json purchase_item(RouteCall& call);
nlohmann::json add_user_virtual_currency(RouteCall& call);
nlohmann::json subtract_user_virtual_currency(RouteCall& call);
nlohmann::json admin_get_user_inventory(RouteCall& call);
nlohmann::json admin_add_user_virtual_currency(RouteCall& call);
nlohmann::json admin_grant_items_to_users(RouteCall& call);

// order_routes.cpp
nlohmann::json start_purchase(RouteCall& call);
// The middle one of three steps: it works on an order that start_purchase began, and
// confirm_purchase then takes the payment and grants the items.
nlohmann::json pay_for_purchase(RouteCall& call);
nlohmann::json confirm_purchase(RouteCall& call);

// content_routes.cpp
nlohmann::json get_title_news(RouteCall& call);
nlohmann::json admin_add_news(RouteCall& call);
nlohmann::json get_content_download_url(RouteCall& call);
nlohmann::json register_for_ios_push_notification(RouteCall& call);
nlohmann::json android_device_push_notification_registration(RouteCall& call);
// The functions an operator may enable are named by cloud_function_names below. The seed refuses a
// name outside that list, so a new function must be added there before a seed can enable it.
nlohmann::json execute_cloud_script(RouteCall& call);
// The names of the server-side functions an operator may enable.
std::span<const std::string_view> cloud_function_names();

} // namespace backend_service::routes
