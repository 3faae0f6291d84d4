// HTTPS with a generated self-signed certificate: a client that trusts the certificate talks to
// the listener, one that does not fails verification, and old protocol versions and CBC suites
// are refused.
#include "listener_fixture.h"
#include "test_http_client.h"

#include "server/tls/self_signed_certificate.h"
#include "server/tls/tls_server_context.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ssl = boost::asio::ssl;
using server_test::ListenerFixture;
using server_test::TlsClient;
using testing_support::TempDir;

class HttpsListener : public testing::Test {
protected:
    HttpsListener()
        : files_(backend_service::generate_self_signed_certificate(folder_.path() / "certs")),
          service_({}, backend_service::make_tls_server_context(files_.certificate,
                                                                files_.private_key)) {}

    // A client context that trusts exactly the generated certificate.
    ssl::context trusting_context() {
        ssl::context context(ssl::context::tls_client);
        context.load_verify_file(files_.certificate.string());
        context.set_verify_mode(ssl::verify_peer);
        return context;
    }

    TempDir folder_{"tls"};
    backend_service::CertificateFiles files_;
    ListenerFixture service_;
};

TEST_F(HttpsListener, AClientThatTrustsTheCertificateIsServed) {
    for (const char* host_name : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host_name);
        auto context = trusting_context();
        TlsClient client(service_.port(), context);
        ASSERT_FALSE(client.handshake(host_name));
        for (int i = 0; i < 2; ++i) { // keep-alive over TLS too
            const auto answer = client.post("/Client/GetTitleData", "{}");
            ASSERT_TRUE(answer) << client.last_error().message();
            EXPECT_EQ(answer->status, 200);
            EXPECT_EQ(answer->json()["data"]["route"], "Client/GetTitleData");
        }
    }
    EXPECT_EQ(service_.requests().size(), 4u);
}

TEST_F(HttpsListener, AClientThatDoesNotTrustTheCertificateFailsVerification) {
    ssl::context context(ssl::context::tls_client);
    context.set_default_verify_paths();
    context.set_verify_mode(ssl::verify_peer);
    TlsClient client(service_.port(), context);
    const auto error = client.handshake("localhost");
    ASSERT_TRUE(error);
    EXPECT_NE(error.message().find("certificate verify failed"), std::string::npos)
        << error.message();
    EXPECT_TRUE(service_.requests().empty());
}

TEST_F(HttpsListener, TheCertificateNamesNoOtherHost) {
    auto context = trusting_context();
    TlsClient client(service_.port(), context);
    EXPECT_TRUE(client.handshake("florimbo.example"));
}

TEST_F(HttpsListener, ProtocolsOlderThanTls12AreRefused) {
    auto context = trusting_context();
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_VERSION);
    SSL_CTX_set_max_proto_version(context.native_handle(), TLS1_1_VERSION);
    // The client library may refuse to offer them at all; either way no session is made.
    SSL_CTX_set_security_level(context.native_handle(), 0);
    TlsClient client(service_.port(), context);
    EXPECT_TRUE(client.handshake("localhost"));
}

TEST_F(HttpsListener, Tls12TakesOnlyAeadSuites) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"ECDHE-ECDSA-AES128-GCM-SHA256", true},
        {"ECDHE-ECDSA-CHACHA20-POLY1305", true},
        {"ECDHE-ECDSA-AES128-SHA256:ECDHE-ECDSA-AES256-SHA384:ECDHE-ECDSA-AES128-SHA:"
         "ECDHE-ECDSA-AES256-SHA",
         false},
    };
    for (const auto& [ciphers, served] : cases) {
        SCOPED_TRACE(ciphers);
        auto context = trusting_context();
        SSL_CTX_set_max_proto_version(context.native_handle(), TLS1_2_VERSION);
        ASSERT_EQ(SSL_CTX_set_cipher_list(context.native_handle(), ciphers), 1);
        TlsClient client(service_.port(), context);
        EXPECT_EQ(!client.handshake("localhost"), served);
    }
}

TEST(SelfSignedCertificate, WritesBothFilesWithThePrivateKeyForItsOwnerOnlyAndNeverOverwrites) {
    TempDir folder{"tls"};
    const auto files = backend_service::generate_self_signed_certificate(folder.path() / "new");
    ASSERT_TRUE(fs::exists(files.certificate));
    ASSERT_TRUE(fs::exists(files.private_key));
    EXPECT_EQ(fs::status(files.private_key).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::ifstream key(files.private_key);
    std::string first_line;
    std::getline(key, first_line);
    EXPECT_EQ(first_line, "-----BEGIN PRIVATE KEY-----");

    EXPECT_THROW(backend_service::generate_self_signed_certificate(folder.path() / "new"),
                 std::runtime_error);
}

TEST(TlsServerContext, FilesThatCannotBeUsedAreNamed) {
    TempDir folder{"tls"};
    const auto files = backend_service::generate_self_signed_certificate(folder.path());
    const auto other = backend_service::generate_self_signed_certificate(folder.path() / "other");
    const auto missing = folder.path() / "missing.pem";
    const std::vector<std::tuple<fs::path, fs::path, std::string>> cases = {
        {missing, files.private_key, "--cert " + missing.string()},
        {files.certificate, missing, "--key " + missing.string()},
        {files.private_key, files.private_key, "--cert " + files.private_key.string()},
        {files.certificate, other.private_key, "--key " + other.private_key.string()},
    };
    for (const auto& [certificate, key, named] : cases) {
        try {
            backend_service::make_tls_server_context(certificate, key);
            ADD_FAILURE() << "accepted " << certificate << " with " << key;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

} // namespace
