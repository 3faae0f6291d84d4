// SHA-256 and HMAC-SHA256 over bytes in memory: what the device id is derived with, computed
// here rather than through a cryptography library whose start (its providers and configuration
// files) would cost more than every hash the game makes.
#pragma once

#include <array>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest sha256(std::string_view data);

// The keyed hash of `message` under `key` (any length: a key longer than the hash's 64-byte block
// is hashed first).
Sha256Digest hmac_sha256(std::string_view key, std::string_view message);

} // namespace engine
