// What an account's fields must be, shared by registration and the account routes: each check
// notes its problem against the field, for RequestFields::check to refuse.
#pragma once

#include "server/api/request_fields.h"
#include "server/store/backend_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace backend_service {

// 3 to 20 letters, digits, '_', '-' or '.'.
void check_username(RequestFields& f, std::string_view field, const std::string& username);
// 6 to 100 bytes.
void check_password(RequestFields& f, std::string_view field, const std::string& password);
// Deliberately loose: one '@' with text on both sides, a dot in the domain, no blanks, at most
// 254 bytes.
void check_email(RequestFields& f, std::string_view field, const std::string& email);
// 3 to 25 characters (not bytes) of valid UTF-8, no control characters.
void check_display_name(RequestFields& f, std::string_view field, const std::string& name);

// Refuses with UsernameNotAvailable or EmailAddressNotAvailable when an account holds the
// username or the email; run before an account is added, and again after the insert met
// another instance's account (store::UniqueViolation) to tell the caller which one it was.
void refuse_taken_username_or_email(store::BackendStore& store,
                                    const std::optional<std::string>& username,
                                    const std::optional<std::string>& email);

} // namespace backend_service
