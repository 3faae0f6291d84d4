// The operator's content folder: which keys name a file in it, the download addresses
// GetContentDownloadUrl hands out, and answering a download. An address is signed with a key
// the service draws at start and lasts an hour, so only addresses the service gave are served.
#pragma once

#include "server/api/api_types.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace backend_service {

// Files larger than this are not handed out.
inline constexpr std::uintmax_t content_file_max_bytes = 64ULL * 1024 * 1024;
inline constexpr std::chrono::hours content_url_lifetime{1};

// The file a key names inside `folder`: keys are '/'-separated names of letters, digits, '.',
// '_' and '-', none of them "." or ".."; the file must be a regular file that, links resolved,
// lies inside the folder. Nothing otherwise.
std::optional<std::filesystem::path> content_file(const std::filesystem::path& folder,
                                                  std::string_view key);

// "/Content/{key}?expires=...&signature=..." for the key, valid until `expires_ms`.
std::string content_path(std::string_view signing_key, std::string_view key,
                         std::int64_t expires_ms);

// Answers GET /Content/{key}?...: the file's bytes, or an error wrapper (a wrong or expired
// signature, a file that is gone).
ApiResponse content_download(const std::filesystem::path& folder, std::string_view signing_key,
                             const ApiRequest& request, std::int64_t now_ms);

} // namespace backend_service
