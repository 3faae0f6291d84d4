// Request log lines and the standard-error sink.
#include "server/http/request_log.h"

#include <cstdio>
#include <ctime>

namespace backend_service {

namespace {

constexpr std::size_t kMaxPrintable = 120;

} // namespace

std::string printable(std::string_view text) {
    const bool cut = text.size() > kMaxPrintable;
    std::string line(text.substr(0, kMaxPrintable));
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return cut ? line + "..." : line;
}

std::string request_line(std::string_view method, std::string_view path, int status,
                         std::chrono::steady_clock::duration duration) {
    const double milliseconds = std::chrono::duration<double, std::milli>(duration).count();
    char figures[48];
    std::snprintf(figures, sizeof figures, " %d %.2f ms", status, milliseconds);
    return printable(method) + " " + printable(path) + figures;
}

std::string utc_timestamp(std::chrono::system_clock::time_point time) {
    const auto since_epoch = time.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string stamped_line(const std::string& line) {
    return utc_timestamp(std::chrono::system_clock::now()) + " " + line + "\n";
}

void log_to_stderr(const std::string& line) {
    const std::string stamped = stamped_line(line);
    std::fwrite(stamped.data(), 1, stamped.size(), stderr);
}

} // namespace backend_service
