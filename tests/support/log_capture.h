// Captures the lines an engine log writes, for assertions.
#pragma once

#include "engine/core/log.h"

#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class LogCapture {
public:
    explicit LogCapture(engine::Log& log);
    const std::vector<LogLine>& lines() const { return lines_; }
    // The texts of every line, or of the lines at one level.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(engine::LogLevel level) const;
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    engine::Connection connection_;
};

} // namespace testing_support
