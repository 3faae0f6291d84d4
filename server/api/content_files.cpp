// Content keys, signed download addresses and the downloads themselves.
#include "server/api/content_files.h"

#include "server/api/api_error.h"
#include "server/auth/secure_random.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace backend_service {

namespace {

// Turns a content key into a file under the operator's folder, builds signed addresses and answers
// the downloads made through them. content_path and content_download both call content_signature
// over the same key, expiry and signing key, so changing any of the three makes an address
// invalid. A download compares the signature first, then the expiry, and only then looks in the
// folder. Nothing is kept between calls: the caller supplies the folder, the signing key and the
// time.
bool content_name_ok(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The line breaks keep the parts apart: without them key "a1" with expiry 23 and key "a" with
// expiry 123 would digest the same text. The result is lower-case hex, so it can stand in an
// address without escaping.
std::string content_signature(std::string_view signing_key, std::string_view key,
                              std::int64_t expires_ms) {
    // BLAKE2b over the key first: a keyed digest, which no one without the key can forge.
    const std::string digest = auth::secret_digest(
        std::string(signing_key) + "\n" + std::string(key) + "\n" + std::to_string(expires_ms));
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const char byte : digest) {
        // A plain char may be negative, which would index before the table. As unsigned, byte 0xAF
        // gives 10 and 15, written "af".
        const auto b = static_cast<unsigned char>(byte);
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

// Gives the first value of that name exactly as sent, with no percent-decoding, or empty text when
// there is none. In "expires=5&signature=ab" the first pair ends at 9, the search goes on at 10,
// and "signature" yields "ab".
std::string content_query_value(std::string_view query, std::string_view name) {
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair = query.substr(at, end - at);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
            pair[name.size()] == '=') {
            return std::string(pair.substr(name.size() + 1));
        }
        at = end + 1;
    }
    return {};
}

} // namespace

std::optional<std::filesystem::path> content_file(const std::filesystem::path& folder,
                                                  std::string_view key) {
    if (folder.empty() || key.empty() || key.size() > 1024) {
        return std::nullopt;
    }
    std::filesystem::path file = folder;
    std::size_t at = 0;
    // The loop also runs when at equals the size, so a key ending in '/' yields one last empty
    // name and is refused: "a/" gives "a", then "".
    while (at <= key.size()) {
        const std::size_t end = std::min(key.find('/', at), key.size());
        const std::string_view name = key.substr(at, end - at);
        if (!content_name_ok(name)) {
            return std::nullopt;
        }
        file /= std::string(name);
        at = end + 1;
    }
    std::error_code error;
    // The folder is resolved as well, since it may itself be reached through a link and the two
    // paths are compared below.
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path resolved = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(resolved, error)) {
        return std::nullopt;
    }
    // A link inside the folder may not lead out of it.
    const auto [root_end, inside] =
        std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    // The comparison goes by path element, not by character: with root /srv/content, the file
    // /srv/content2/x differs at the third element, where a text prefix test would let it through.
    if (root_end != root.end()) {
        return std::nullopt;
    }
    (void)inside;
    const auto size = std::filesystem::file_size(resolved, error);
    if (error || size > content_file_max_bytes) {
        return std::nullopt;
    }
    return resolved;
}

// The key is not escaped, so it should have passed content_file first, which limits it to
// characters that need no escaping.
std::string content_path(std::string_view signing_key, std::string_view key,
                         std::int64_t expires_ms) {
    return "/Content/" + std::string(key) + "?expires=" + std::to_string(expires_ms) +
           "&signature=" + content_signature(signing_key, key, expires_ms);
}

ApiResponse content_download(const std::filesystem::path& folder, std::string_view signing_key,
                             const ApiRequest& request, std::int64_t now_ms) {
    // The route must begin with "Content/". sizeof counts the closing zero byte, so 9 - 1 = 8
    // characters are cut and "Content/a.txt" leaves "a.txt". The query string is read from
    // request.body.
    const std::string_view key = std::string_view(request.route).substr(sizeof("Content/") - 1);
    const std::string expires_text = content_query_value(request.body, "expires");
    const std::string signature = content_query_value(request.body, "signature");
    std::int64_t expires_ms = 0;
    try {
        expires_ms = expires_text.empty() ? 0 : std::stoll(expires_text);
    } catch (const std::exception&) {
        // Text that is no number, or one too large for the type, counts as 0, the same as a
        // missing expiry.
        expires_ms = 0;
    }
    // The signature covers the expiry, so the time tested next is known to be the one that was
    // signed.
    if (signature.empty() ||
        !auth::secrets_equal(signature, content_signature(signing_key, key, expires_ms))) {
        return error_answer(
            ApiError(ApiErrorName::NotAuthorized, "Not a download address this service gave"));
    }
    // An address is already dead in the very millisecond it names.
    if (expires_ms <= now_ms) {
        return error_answer(ApiError(ApiErrorName::NotAuthorized,
                                     "The download address has expired; ask for a new one"));
    }
    const auto file = content_file(folder, key);
    std::ifstream in;
    if (file) {
        in.open(*file, std::ios::binary);
    }
    if (!in) {
        return error_answer(ApiError(ApiErrorName::FileNotFound, "The content file is gone"));
    }
    // The whole file is held in memory for the answer; content_file turns away anything above 64
    // MiB.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ApiResponse answer{200, std::move(bytes).str()};
    answer.content_type = "application/octet-stream";
    return answer;
}

} // namespace backend_service
