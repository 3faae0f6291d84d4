// Passwords kept as Argon2id hashes (libsodium's crypto_pwhash_str): the hash text holds its own
// salt and cost, so a later change of limits still verifies older hashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace backend_service::auth {

// The cost of one hash. The defaults are libsodium's interactive limits for Argon2id; tests
// lower them with `cheapest()` so that they stay quick.
struct PasswordLimits {
    std::uint64_t operations = 2;
    std::size_t memory_bytes = std::size_t{64} * 1024 * 1024;

    static constexpr PasswordLimits cheapest() { return {1, 8192}; }
};

// The Argon2id hash text of `password`; throws std::runtime_error when memory runs out.
std::string hash_password(std::string_view password, const PasswordLimits& limits);

// Whether `password` matches `hash`; false for a hash that is not one of ours.
bool verify_password(std::string_view hash, std::string_view password);

} // namespace backend_service::auth
