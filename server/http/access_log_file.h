// The request log in a file of the operator's: lines are appended with a UTC time stamp, and the
// file can be opened again by its name, so that a log rotator can move it away and have the
// service write a new one (florimbo-backend does this on SIGHUP).
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace backend_service {

class AccessLogFile {
public:
    // Opens (or creates) the file for appending; throws std::runtime_error naming it and the
    // reason when it cannot.
    explicit AccessLogFile(std::filesystem::path path);
    ~AccessLogFile();
    AccessLogFile(const AccessLogFile&) = delete;
    AccessLogFile& operator=(const AccessLogFile&) = delete;

    // Appends "<UTC time stamp> <line>\n". Safe from any thread.
    void write(const std::string& line);
    // Opens the file again by its name. When that fails, writing goes on to the file open
    // before, and the result names the file and the reason; empty on success. Safe from any
    // thread.
    std::string reopen();

    const std::filesystem::path& path() const { return path_; }

private:
    const std::filesystem::path path_;
    std::mutex mutex_;
    int fd_ = -1;
};

} // namespace backend_service
