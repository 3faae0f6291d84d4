// Argon2id password hashes on libsodium.
#include "server/auth/password_hash.h"

#include "server/auth/secure_random.h"

#include <sodium.h>

#include <stdexcept>

namespace backend_service::auth {

// The header spells these costs out as plain numbers; the build stops here if they ever differ
// from libsodium's constants.
static_assert(PasswordLimits{}.operations == crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE);
static_assert(PasswordLimits{}.memory_bytes == crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE);
// Below these minimums libsodium refuses to hash at all.
static_assert(PasswordLimits::cheapest().operations >= crypto_pwhash_argon2id_OPSLIMIT_MIN);
static_assert(PasswordLimits::cheapest().memory_bytes >= crypto_pwhash_argon2id_MEMLIMIT_MIN);

std::string hash_password(std::string_view password, const PasswordLimits& limits) {
    ensure_sodium();
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), limits.operations,
                              limits.memory_bytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("not enough memory to hash a password");
    }
    // libsodium ends the text with a zero byte, so the conversion to std::string stops there and
    // drops the unused rest of the buffer.
    return hash;
}

// No limits are passed in because salt and cost are read from the hash text itself.
bool verify_password(std::string_view hash, std::string_view password) {
    ensure_sodium();
    const std::string terminated(hash); // crypto_pwhash_str_verify reads a C string
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

} // namespace backend_service::auth
