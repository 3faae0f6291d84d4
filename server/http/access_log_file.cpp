// The access log file: one write(2) per line on a descriptor opened with O_APPEND, so lines stay
// whole even when another process appends to the same file.
#include "server/http/access_log_file.h"

#include "server/http/request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace backend_service {

namespace {

// The descriptor, or -1 with `error` saying why not.
int open_for_appending(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the access log " + path.string() + " (" + std::strerror(errno) + ")";
    }
    return fd;
}

} // namespace

AccessLogFile::AccessLogFile(std::filesystem::path path) : path_(std::move(path)) {
    std::string error;
    fd_ = open_for_appending(path_, error);
    if (fd_ < 0) {
        throw std::runtime_error(error);
    }
}

AccessLogFile::~AccessLogFile() {
    ::close(fd_);
}

void AccessLogFile::write(const std::string& line) {
    const std::string stamped = stamped_line(line);
    const std::lock_guard lock(mutex_);
    std::size_t written = 0;
    while (written < stamped.size()) {
        const ssize_t bytes = ::write(fd_, stamped.data() + written, stamped.size() - written);
        if (bytes < 0 && errno == EINTR) {
            continue;
        }
        if (bytes <= 0) {
            return; // a full disk loses log lines, never requests
        }
        written += static_cast<std::size_t>(bytes);
    }
}

std::string AccessLogFile::reopen() {
    std::string error;
    const int fd = open_for_appending(path_, error);
    if (fd < 0) {
        return error + "; still writing to the file open before";
    }
    const std::lock_guard lock(mutex_);
    ::close(fd_);
    fd_ = fd;
    return {};
}

} // namespace backend_service
