// TLS server context from PEM files.
#include "server/tls/tls_server_context.h"

#include <openssl/ssl.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace backend_service {

namespace {

constexpr const char* kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20";

} // namespace

std::shared_ptr<boost::asio::ssl::context>
make_tls_server_context(const std::filesystem::path& cert_file,
                        const std::filesystem::path& key_file) {
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    if (SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION) != 1) {
        throw std::runtime_error("TLS: cannot require TLS 1.2 or later");
    }
    // TLS 1.2 with forward secrecy and authenticated encryption only: no CBC suite, whose
    // MAC-then-encrypt design has a history of padding-oracle attacks. TLS 1.3's suites are all
    // AEAD and are left as OpenSSL has them.
    if (SSL_CTX_set_cipher_list(context->native_handle(), kTls12Ciphers) != 1) {
        throw std::runtime_error(std::string("TLS: cannot set the TLS 1.2 cipher list ") +
                                 kTls12Ciphers);
    }
    boost::system::error_code error;
    context->use_certificate_chain_file(cert_file.string(), error);
    if (error) {
        throw std::runtime_error("--cert " + cert_file.string() +
                                 ": not a readable PEM certificate (" + error.message() + ")");
    }
    context->use_private_key_file(key_file.string(), ssl::context::pem, error);
    if (error) {
        throw std::runtime_error("--key " + key_file.string() +
                                 ": not a readable PEM private key of the certificate " +
                                 cert_file.string() + " (" + error.message() + ")");
    }
    if (SSL_CTX_check_private_key(context->native_handle()) != 1) {
        throw std::runtime_error("--key " + key_file.string() +
                                 ": not the private key of the certificate " + cert_file.string());
    }
    return context;
}

} // namespace backend_service
