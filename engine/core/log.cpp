// The engine's log and its standard-error sink.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

// Names the levels and passes each line to the connected sinks as a string, with print_to_stderr
// as one such sink.
std::string_view to_string(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view message) const {
    on_line_.publish(level, std::string(message));
}

void Log::error_once(std::string_view message) {
    // The insertion succeeds only for a new text, so a repeat never reaches the sinks.
    if (written_once_.emplace(message).second) {
        error(message);
    }
}

void print_to_stderr(LogLevel level, const std::string& message) {
    // A string_view need not end in a null, so its length is passed too.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(to_string(level).size()),
                 to_string(level).data(), message.c_str());
}

} // namespace engine
