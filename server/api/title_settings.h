// The title settings the operator can set through the seed, and how the routes read them.
#pragma once

#include "server/store/backend_store.h"

#include <string_view>

namespace backend_service {

// Whether UpdatePlayerStatistics accepts clients' posts. Off until the operator turns it on.
inline constexpr std::string_view allow_client_statistics = "allowClientToPostPlayerStatistics";

inline bool title_flag(store::BackendStore& store, std::string_view name) {
    return store.title_setting(name) == "true";
}

} // namespace backend_service
