// What the device's share sheet is asked to share: a file, with a subject and a text.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;

    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

} // namespace engine
