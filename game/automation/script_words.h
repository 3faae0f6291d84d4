// Reading the words of one script line: splitting, numbers, board targets and clock times. Every
// reader answers none for text it does not accept, and the command names the word it refused.
#pragma once

#include "engine/text/culture_date.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words of a line, split on spaces and tabs; a word in double quotes may hold spaces
// ("Main Camera"). None when a quote is left open.
std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line);

// A finite decimal number ("2", "-0.5", "1e3"); none for anything else, trailing text included.
std::optional<double> ParseScriptNumber(std::string_view word);
// A whole number that fits an int.
std::optional<int> ParseScriptInt(std::string_view word);

// Where a touch lands: a board cell ("cell:N"), the bin ("bin") or a node by name.
struct ScriptTarget {
    enum class Kind { Cell, Bin, Node };
    Kind kind = Kind::Node;
    int cell = 0;     // Kind::Cell
    std::string name; // Kind::Node
};
// "cell:N" with N a whole number from 0, "bin", or any other word as a node name; none for a
// malformed "cell:" word.
std::optional<ScriptTarget> ParseScriptTarget(std::string_view word);

// A local clock time "YYYY-MM-DDTHH:MM[:SS]", optionally followed by the zone: "Z" or "+HH:MM" /
// "-HH:MM" ahead of UTC.
struct ScriptClockTime {
    engine::LocalDateTime local;
    std::optional<std::chrono::minutes> utcOffset;
};
std::optional<ScriptClockTime> ParseScriptClockTime(std::string_view word);
// "2024-05-01T09:30:00" (seconds whole).
std::string FormatScriptLocalTime(const engine::LocalDateTime& local);
// "+02:00", "-05:30", "+00:00".
std::string FormatScriptUtcOffset(std::chrono::minutes offset);
