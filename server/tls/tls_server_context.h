// The HTTPS listener's TLS settings: TLS 1.2 or later, TLS 1.2 with ECDHE and AES-GCM or
// ChaCha20-Poly1305 only, with the operator's certificate chain and private key (PEM files).
#pragma once

#include <boost/asio/ssl/context.hpp>

#include <filesystem>
#include <memory>

namespace backend_service {

// Loads the certificate chain and key and checks that they belong together. Throws
// std::runtime_error naming the file (and the flag that gave it) when one cannot be used.
std::shared_ptr<boost::asio::ssl::context>
make_tls_server_context(const std::filesystem::path& cert_file,
                        const std::filesystem::path& key_file);

} // namespace backend_service
