// A self-signed certificate and key for running the service over HTTPS on one machine: the
// certificate names localhost and 127.0.0.1, and a client trusts it by using it as its CA file.
#pragma once

#include <chrono>
#include <filesystem>

namespace backend_service {

struct CertificateFiles {
    std::filesystem::path certificate; // PEM, public
    std::filesystem::path private_key; // PEM (PKCS#8), readable by its owner only
};

// Writes `florimbo-backend.crt` and `florimbo-backend.key` into `dir` (created when missing): an
// EC P-256 key and a certificate for DNS:localhost and IP:127.0.0.1, valid from now for
// `validity`. Refuses to overwrite either file. Throws std::runtime_error naming the file.
CertificateFiles
generate_self_signed_certificate(const std::filesystem::path& dir,
                                 std::chrono::hours validity = std::chrono::hours(24 * 365));

} // namespace backend_service
