// Log capture for tests.
#include "tests/support/log_capture.h"

#include <algorithm>

namespace testing_support {

// The callback writes through `this` into lines_. That member is declared before connection_, so
// it exists before a line can arrive and is destroyed after the connection.
LogCapture::LogCapture(engine::Log& log)
    : connection_(log.connect([this](engine::LogLevel level, const std::string& text) {
          lines_.push_back({level, text});
      })) {}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> result;
    for (const auto& line : lines_) {
        result.push_back(line.text);
    }
    return result;
}

std::vector<std::string> LogCapture::texts(engine::LogLevel level) const {
    std::vector<std::string> result;
    for (const auto& line : lines_) {
        if (line.level == level) {
            result.push_back(line.text);
        }
    }
    return result;
}

// Compares whole texts at every level: "load failed" does not match a line reading "load failed:
// no file".
bool LogCapture::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

} // namespace testing_support
