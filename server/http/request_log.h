// The service's request log: one line per request (method, path, HTTP status, duration), never a
// header value, a query string or a body; and the default sink, standard error with a UTC stamp.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace backend_service {

using LogSink = std::function<void(const std::string&)>;

// "POST /Client/UpdateUserData 200 1.42 ms"
std::string request_line(std::string_view method, std::string_view path, int status,
                         std::chrono::steady_clock::duration duration);

// Text from the network made safe for one log line: control bytes become '?', and it is cut to
// 120 characters with "...".
std::string printable(std::string_view text);

// "2025-03-01T09:30:00.125Z", the time stamp of the default sink.
std::string utc_timestamp(std::chrono::system_clock::time_point time);

// "<UTC time stamp> <line>\n", as the sinks write it.
std::string stamped_line(const std::string& line);

// Writes "<UTC time stamp> <line>" to standard error.
void log_to_stderr(const std::string& line);

} // namespace backend_service
