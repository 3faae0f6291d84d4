// Self-signed certificate generation with OpenSSL's EVP and X509 API.
#include "server/tls/self_signed_certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace backend_service {

namespace {

template <auto Free> struct OpenSslFree {
    template <class T> void operator()(T* pointer) const { Free(pointer); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, OpenSslFree<X509_free>>;
using BignumPtr = std::unique_ptr<BIGNUM, OpenSslFree<BN_free>>;
using BioPtr = std::unique_ptr<BIO, OpenSslFree<BIO_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, OpenSslFree<X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("certificate generation failed: ") + what);
    }
}

void add_extension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    check(extension != nullptr, value);
    check(X509_add_ext(certificate, extension.get(), -1) == 1, value);
}

CertificatePtr make_certificate(EVP_PKEY* key, std::chrono::hours validity) {
    CertificatePtr certificate(X509_new());
    check(certificate != nullptr, "X509_new");
    check(X509_set_version(certificate.get(), X509_VERSION_3) == 1, "version");

    // A random serial, so that a regenerated certificate is never mistaken for an old one.
    BignumPtr serial(BN_new());
    check(serial && BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr,
          "serial");

    const long seconds =
        static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(validity).count());
    check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) != nullptr, "notBefore");
    check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), seconds) != nullptr, "notAfter");
    check(X509_set_pubkey(certificate.get(), key) == 1, "public key");

    X509_NAME* name = X509_get_subject_name(certificate.get());
    const auto text = [](const char* value) {
        return reinterpret_cast<const unsigned char*>(value);
    };
    check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, text("Florimbo local backend"), -1,
                                     -1, 0) == 1,
          "subject");
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, text("localhost"), -1, -1, 0) == 1,
          "subject");
    check(X509_set_issuer_name(certificate.get(), name) == 1, "issuer");

    // A server certificate, not a CA: clients trust it directly as their CA file.
    add_extension(certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(certificate.get(), NID_key_usage, "critical,digitalSignature");
    add_extension(certificate.get(), NID_ext_key_usage, "serverAuth");
    add_extension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    add_extension(certificate.get(), NID_subject_key_identifier, "hash");
    add_extension(certificate.get(), NID_authority_key_identifier, "keyid:always");

    check(X509_sign(certificate.get(), key, EVP_sha256()) > 0, "signing");
    return certificate;
}

// Writes the memory BIO's bytes to a new file with `mode`, then wipes them from memory.
void write_new_file(const std::filesystem::path& path, BIO* contents, mode_t mode) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(contents, &data);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const std::error_code error(errno, std::generic_category());
        OPENSSL_cleanse(data, static_cast<std::size_t>(size));
        throw std::runtime_error(path.string() + ": cannot create (" + error.message() + ")");
    }
    bool written = ::fchmod(fd, mode) == 0; // the umask must not loosen or tighten it
    long offset = 0;
    while (written && offset < size) {
        const ssize_t step = ::write(fd, data + offset, static_cast<std::size_t>(size - offset));
        written = step > 0;
        offset += written ? step : 0;
    }
    const std::error_code error(errno, std::generic_category());
    written = (::close(fd) == 0) && written;
    OPENSSL_cleanse(data, static_cast<std::size_t>(size));
    if (!written) {
        std::filesystem::remove(path);
        throw std::runtime_error(path.string() + ": cannot write (" + error.message() + ")");
    }
}

} // namespace

CertificateFiles generate_self_signed_certificate(const std::filesystem::path& dir,
                                                  std::chrono::hours validity) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw std::runtime_error(dir.string() + ": cannot create the folder (" + error.message() +
                                 ")");
    }
    CertificateFiles files{dir / "florimbo-backend.crt", dir / "florimbo-backend.key"};
    for (const auto& path : {files.certificate, files.private_key}) {
        if (std::filesystem::exists(path)) {
            throw std::runtime_error(path.string() + ": already exists; remove it first");
        }
    }

    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EC P-256 key");
    const CertificatePtr certificate = make_certificate(key.get(), validity);

    BioPtr key_pem(BIO_new(BIO_s_mem()));
    check(key_pem && PEM_write_bio_PrivateKey(key_pem.get(), key.get(), nullptr, nullptr, 0,
                                              nullptr, nullptr) == 1,
          "writing the key");
    BioPtr certificate_pem(BIO_new(BIO_s_mem()));
    check(certificate_pem && PEM_write_bio_X509(certificate_pem.get(), certificate.get()) == 1,
          "writing the certificate");

    write_new_file(files.private_key, key_pem.get(), 0600);
    try {
        write_new_file(files.certificate, certificate_pem.get(), 0644);
    } catch (...) {
        std::filesystem::remove(files.private_key);
        throw;
    }
    return files;
}

} // namespace backend_service
