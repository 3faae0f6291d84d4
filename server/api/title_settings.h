// The title settings the operator can set through the seed, and how the routes read them.
#pragma once

#include "server/store/backend_store.h"

#include <string_view>

namespace backend_service {

// Whether UpdatePlayerStatistics accepts clients' posts. Off until the operator turns it on.
inline constexpr std::string_view allow_client_statistics = "allowClientToPostPlayerStatistics";

// Whether clients may add to, and subtract from, their own virtual currency balances. Off until
// the operator turns them on.
inline constexpr std::string_view allow_client_add_currency = "allowClientToAddVirtualCurrency";
inline constexpr std::string_view allow_client_subtract_currency =
    "allowClientToSubtractVirtualCurrency";
// Whether real-money items may be paid with the "Sandbox" provider, which grants them without a
// payment (for a desktop without a phone store). Off until the operator turns it on.
inline constexpr std::string_view allow_sandbox_payments = "allowSandboxPayments";
// The server-side functions ExecuteCloudScript may run, as a JSON list of their names.
inline constexpr std::string_view cloud_script_functions = "cloudScriptFunctions";

// The boolean settings a seed may set.
inline constexpr std::string_view title_flags[] = {
    allow_client_statistics, allow_client_add_currency, allow_client_subtract_currency,
    allow_sandbox_payments};

inline bool title_flag(store::BackendStore& store, std::string_view name) {
    return store.title_setting(name) == "true";
}

} // namespace backend_service
