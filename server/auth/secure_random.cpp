// Random secrets and ids, their digests and constant-time comparison, on libsodium.
#include "server/auth/secure_random.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace backend_service::auth {

void ensure_sodium() {
    // sodium_init is safe to call from several threads and returns 1 once it already ran.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string random_hex(std::size_t bytes) {
    ensure_sodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

std::string random_id() {
    std::string id = random_hex(8);
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

std::string secret_digest(std::string_view secret) {
    ensure_sodium();
    std::string digest(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                       reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return digest;
}

bool secrets_equal(std::string_view a, std::string_view b) {
    // Digesting first gives two buffers of the same length whatever the inputs' lengths.
    const std::string da = secret_digest(a);
    const std::string db = secret_digest(b);
    return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

} // namespace backend_service::auth
