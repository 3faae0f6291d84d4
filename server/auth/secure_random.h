// Secrets and ids drawn from the OS random source, the one-way digest under which secrets are
// stored, and comparisons that take the same time whatever the inputs hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace backend_service::auth {

// Prepares libsodium once per process; throws std::runtime_error when it cannot.
void ensure_sodium();

// `bytes` random bytes from the OS source as lowercase hex text (twice as many characters).
std::string random_hex(std::size_t bytes);

// A player or entity id: 16 uppercase hex characters (64 random bits).
std::string random_id();

// The 32-byte digest (BLAKE2b) under which a secret is stored; the secret itself never is.
std::string secret_digest(std::string_view secret);

// Whether two secrets are equal, in time that depends on neither (both are digested first).
bool secrets_equal(std::string_view a, std::string_view b);

} // namespace backend_service::auth
