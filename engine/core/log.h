// The engine's log: information, warning and error lines handed to every connected sink in order.
// The app connects a sink that prints; tests connect one that captures.
#pragma once

#include "engine/core/event.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view to_string(LogLevel level);

class Log {
public:
    void info(std::string_view message) const { write(LogLevel::Info, message); }
    void warning(std::string_view message) const { write(LogLevel::Warning, message); }
    void error(std::string_view message) const { write(LogLevel::Error, message); }
    void write(LogLevel level, std::string_view message) const;
    // An error line written only the first time this log is given that text this way: for a
    // fault that a frame step would otherwise report every frame.
    void error_once(std::string_view message);

    // Subscribes a sink; every line written while the connection lives reaches it.
    [[nodiscard]] Connection connect(std::function<void(LogLevel, const std::string&)> sink) {
        return on_line_.connect(std::move(sink));
    }

private:
    Event<LogLevel, const std::string&> on_line_;
    std::set<std::string, std::less<>> written_once_;
};

// A sink that writes "[level] message" lines to standard error.
void print_to_stderr(LogLevel level, const std::string& message);

} // namespace engine
