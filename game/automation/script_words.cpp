// Reading the words of one script line.
#include "game/automation/script_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Exactly `count` digits at `at`, as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // A short word fails here instead of being read past its end. For "2024-05" the month at 5
    // needs 5 + 2 = 7 characters and passes, while the day at 8 needs 10 and gives none.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // Signs and blanks are refused as well, so a field is digits through its whole width.
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A position past the end answers false, so the clock parser can probe for its optional parts
// without checking the length first.
bool CharAt(std::string_view text, std::size_t at, char expected) {
    return at < text.size() && text[at] == expected;
}

} // namespace

std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    // Reads line[at] with no bounds check of its own, so each use must test at < line.size()
    // first.
    const auto blank = [&] { return line[at] == ' ' || line[at] == '\t'; };
    while (at < line.size()) {
        while (at < line.size() && blank()) {
            ++at;
        }
        // Trailing blanks leave nothing to read; without this stop the quote test below would
        // index past the end.
        if (at == line.size()) {
            break;
        }
        // A quote counts only where a word starts; inside a bare word, as in a"b, it stays an
        // ordinary character. There is no escape for a quote within quotes.
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            // For "Main Camera" at the line's start, at is 0 and close is 12, so 11 characters are
            // taken from 1. An empty pair of quotes gives an empty word, which is how a script can
            // pass one.
            words.emplace_back(line.substr(at + 1, close - at - 1));
            // Reading goes on right after the closing quote, so text touching it becomes a word of
            // its own.
            at = close + 1;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && !blank()) {
            ++at;
        }
        words.emplace_back(line.substr(start, at - start));
    }
    return words;
}

std::optional<double> ParseScriptNumber(std::string_view word) {
    if (word.empty()) {
        return std::nullopt;
    }
    // from_chars takes no leading '+'; a script may write one.
    if (word.front() == '+') {
        word.remove_prefix(1);
        // from_chars would accept a minus here, so without this check "+-5" would read as -5.
        if (word.empty() || word.front() == '-' || word.front() == '+') {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Stopping short of the word's end refuses trailing text such as "2x", and a value out of
    // range such as "1e999" comes back as an error. The finite check is needed because from_chars
    // accepts "inf" and "nan".
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseScriptInt(std::string_view word) {
    int value = 0;
    // Unlike ParseScriptNumber this takes no leading '+'. "2.5" is refused because reading stops
    // at the dot, and a number too large for an int is an error rather than wrapping.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScriptTarget> ParseScriptTarget(std::string_view word) {
    ScriptTarget target;
    constexpr std::string_view kCellPrefix = "cell:";
    if (word.starts_with(kCellPrefix)) {
        // "cell:" and "cell:-1" give none instead of falling through to a node name. Only the
        // lower bound is checked here; whether the board has such a cell is up to the caller.
        const auto id = ParseScriptInt(word.substr(kCellPrefix.size()));
        if (!id || *id < 0) {
            return std::nullopt;
        }
        target.kind = ScriptTarget::Kind::Cell;
        target.cell = *id;
        return target;
    }
    if (word == "bin") {
        target.kind = ScriptTarget::Kind::Bin;
        return target;
    }
    // The kind keeps its default, Node. Matching is exact and case-sensitive, so "Bin" ends up
    // here as a node name.
    target.name = std::string(word);
    return target;
}

std::optional<ScriptClockTime> ParseScriptClockTime(std::string_view word) {
    ScriptClockTime time;
    // The fields sit at fixed positions: in "2024-05-01T09:30" the year is at 0, month at 5, day
    // at 8, hour at 11 and minute at 14. The optional parts therefore begin at 16.
    const auto year = Digits(word, 0, 4);
    const auto month = Digits(word, 5, 2);
    const auto day = Digits(word, 8, 2);
    const auto hour = Digits(word, 11, 2);
    const auto minute = Digits(word, 14, 2);
    if (!year || !month || !day || !hour || !minute || !CharAt(word, 4, '-') ||
        !CharAt(word, 7, '-') || !CharAt(word, 10, 'T') || !CharAt(word, 13, ':')) {
        return std::nullopt;
    }
    time.local = {*year, *month, *day, *hour, *minute, 0, 0};
    std::size_t at = 16;
    if (CharAt(word, at, ':')) {
        const auto second = Digits(word, at + 1, 2);
        if (!second) {
            return std::nullopt;
        }
        time.local.second = *second;
        at += 3;
    }
    // at is 16 here, or 19 when seconds were given. With no zone utcOffset stays empty, which a
    // caller can tell apart from the zero offset of "Z".
    if (CharAt(word, at, 'Z')) {
        time.utcOffset = std::chrono::minutes(0);
        ++at;
    } else if (CharAt(word, at, '+') || CharAt(word, at, '-')) {
        const auto hours = Digits(word, at + 1, 2);
        const auto minutes = Digits(word, at + 4, 2);
        // The zone's ranges are checked here because is_valid below sees only the local time.
        if (!hours || !minutes || !CharAt(word, at + 3, ':') || *hours > 23 || *minutes > 59) {
            return std::nullopt;
        }
        const int sign = word[at] == '-' ? -1 : 1;
        // The sign covers the minutes too: "-05:30" becomes -(5 * 60 + 30) = -330.
        time.utcOffset = std::chrono::minutes(sign * (*hours * 60 + *minutes));
        at += 6;
    }
    // Characters left over after the zone refuse the word. Digits accepts any two digits, even 99,
    // so the ranges of the date and time fields rest on is_valid.
    if (at != word.size() || !engine::is_valid(time.local)) {
        return std::nullopt;
    }
    return time;
}

std::string FormatScriptLocalTime(const engine::LocalDateTime& local) {
    char text[32];
    // Zero padding matters: ParseScriptClockTime finds its fields by position, so this text can be
    // read back by it.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.year, local.month,
                  local.day, local.hour, local.minute, local.second);
    return text;
}

std::string FormatScriptUtcOffset(std::chrono::minutes offset) {
    const long long total = offset.count();
    // Offsets are within a day; the clamp only keeps the text short for the compiler's sake.
    const int magnitude = static_cast<int>(std::min(std::llabs(total), 24LL * 60 - 1));
    char text[16];
    // The sign comes from the total, not from the hours: -30 minutes has 0 whole hours and must
    // still print as "-00:30".
    std::snprintf(text, sizeof text, "%c%02d:%02d", total < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}
