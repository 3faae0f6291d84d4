// The general date and time patterns of the known cultures, a writer and a lenient reader of
// them, and the tick arithmetic.
#include "engine/text/culture_date.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

// A minute is 600,000,000 ticks and a day 864,000,000,000. The constants are 64-bit so that the
// int fields multiplied by them in to_ticks are widened first; 59 minutes would already overflow a
// 32-bit int.
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// Day 0 of the tick count. Both kMaxTicks and kUnixEpochTicks are measured from it, so the three
// must move together.
constexpr std::chrono::sys_days kTicksEpoch{std::chrono::year{1} / 1 / 1};
// 9999-12-31 23:59:59.9999999.
constexpr std::int64_t kMaxTicks =
    (std::chrono::sys_days{std::chrono::year{10000} / 1 / 1} - kTicksEpoch).count() * kTicksPerDay -
    1;
// Ticks of 1970-01-01 00:00:00, the system clock's epoch.
constexpr std::int64_t kUnixEpochTicks =
    (std::chrono::sys_days{} - kTicksEpoch).count() * kTicksPerDay;

// Short date, a space, long time: the letters read as in .NET custom date formats.
struct GeneralPattern {
    // Compared with exact letter case, unlike Culture::from_name. That works for cultures made by
    // from_name, since they carry the table's own spelling.
    std::string_view culture;
    std::string_view pattern;
};

// The first row doubles as the fallback in general_pattern_of, so it must stay the invariant one.
// The number of letters sets the padding: "H" writes 1:06:39, "HH" writes 01:06:39.
constexpr std::array<GeneralPattern, 9> kGeneralPatterns{{
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"en-US", "M/d/yyyy h:mm:ss tt"},
    {"en-GB", "dd/MM/yyyy HH:mm:ss"},
    {"es-ES", "dd/MM/yyyy H:mm:ss"},
    {"de-DE", "dd.MM.yyyy HH:mm:ss"},
    {"fr-FR", "dd/MM/yyyy HH:mm:ss"},
    {"pt-PT", "dd/MM/yyyy HH:mm:ss"},
    {"pt-BR", "dd/MM/yyyy HH:mm:ss"},
    {"it-IT", "dd/MM/yyyy HH:mm:ss"},
}};

// A Culture filled in by hand with the name "de-de" matches no row here and gets the invariant
// pattern.
std::string_view general_pattern_of(const Culture& culture) {
    for (const GeneralPattern& known : kGeneralPatterns) {
        if (known.culture == culture.name) {
            return known.pattern;
        }
    }
    return kGeneralPatterns[0].pattern;
}

bool is_pattern_letter(char c) {
    return std::string_view("dMyhHmst").find(c) != std::string_view::npos;
}

// A run of one pattern letter ("dd", "yyyy") or a single literal character.
std::string_view next_token(std::string_view pattern) {
    // `pattern` must not be empty, which both callers ensure by looping until it is. The token is
    // at least one character long, so those loops always advance. "dd.MM" splits into "dd", "."
    // and "MM".
    std::size_t length = 1;
    if (is_pattern_letter(pattern[0])) {
        while (length < pattern.size() && pattern[length] == pattern[0]) {
            ++length;
        }
    }
    return pattern.substr(0, length);
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// `min_digits` pads but never cuts: 7 with 2 gives "07", 12 with 1 gives "12". An int takes at
// most 11 characters, so the conversion cannot run out of its 16. The padding goes in front of
// whatever to_chars wrote, so the value must not be negative.
void append_number(std::string& out, int value, std::size_t min_digits) {
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const auto length = static_cast<std::size_t>(result.ptr - digits.data());
    if (length < min_digits) {
        out.append(min_digits - length, '0');
    }
    out.append(digits.data(), length);
}

// `month` must be 1..12. The calendar resolves the last day, leap years included: February has 29
// days in 2024 and 28 in 2026.
int days_in_month(int year, int month) {
    const std::chrono::year_month_day_last last{std::chrono::year{year} /
                                                std::chrono::month{static_cast<unsigned>(month)} /
                                                std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The value must be valid. The conversion does not reject a day past the end of the month but
// counts on from the first: 30 February 2026 would come out as 2 March.
std::chrono::sys_days date_of(const LocalDateTime& value) {
    return std::chrono::sys_days{std::chrono::year{value.year} /
                                 std::chrono::month{static_cast<unsigned>(value.month)} /
                                 std::chrono::day{static_cast<unsigned>(value.day)}};
}

// `ticks` in 0..kMaxTicks; every instant the system clock holds is in that range.
LocalDateTime local_date_time_of(std::int64_t ticks) {
    // Division and remainder truncate toward zero, so a negative count would yield negative time
    // fields; this is why the range has to hold on entry.
    const std::int64_t days = ticks / kTicksPerDay;
    const std::int64_t within_day = ticks % kTicksPerDay;
    const std::chrono::year_month_day date{kTicksEpoch + std::chrono::days{days}};
    LocalDateTime value;
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // Each field is what remains after the larger unit is taken out. 39,990,000,000 ticks within a
    // day give hour 1, then 3,990,000,000 left for minute 6, then second 39: 1:06:39.
    value.hour = static_cast<int>(within_day / kTicksPerHour);
    value.minute = static_cast<int>(within_day % kTicksPerHour / kTicksPerMinute);
    value.second = static_cast<int>(within_day % kTicksPerMinute / kTicksPerSecond);
    value.tick = static_cast<int>(within_day % kTicksPerSecond);
    return value;
}

// The fields read so far; the hour stays on the dial until the designator is known.
struct ReadFields {
    // Starts as 0001-01-01 00:00:00. No pattern has a field for the sub-second part, so `tick`
    // stays 0 in whatever is parsed.
    LocalDateTime value;
    int twelve_hour = 0; // 0: the pattern has a 24-hour field instead
    bool after_noon = false;
};

// A cursor that moves forward over text it does not own. A failed number() may already have
// consumed digits and nothing rewinds it, so the parser must give up at the first failure and not
// try an alternative from there.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() const { return position_ == text_.size(); }

    // One to `max_digits` ASCII digits, or exactly `max_digits` when `exact`.
    std::optional<int> number(std::size_t max_digits, bool exact) {
        // Stops at `max_digits` even if more digits follow: for a day, "123" reads as 12, and the
        // leftover 3 then fails against the separator. The callers ask for at most 4 digits, so
        // `value` cannot overflow.
        const std::size_t start = position_;
        int value = 0;
        while (position_ < text_.size() && position_ - start < max_digits &&
               text_[position_] >= '0' && text_[position_] <= '9') {
            value = value * 10 + (text_[position_] - '0');
            ++position_;
        }
        const std::size_t count = position_ - start;
        // With `exact`, a short run is refused too, so the year "26" is an error and is not taken
        // for year 26.
        if (count == 0 || (exact && count != max_digits)) {
            return std::nullopt;
        }
        return value;
    }

    // At least one white-space character.
    bool spaces() {
        // Takes the whole run, so several blanks or a tab between date and time match the single
        // space of the pattern.
        const std::size_t start = position_;
        while (position_ < text_.size() && is_space(text_[position_])) {
            ++position_;
        }
        return position_ > start;
    }

    bool literal(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    // "AM" or "PM" in any letter case; the answer is whether it is PM.
    std::optional<bool> designator() {
        // position_ never passes the end, so the subtraction cannot wrap; the length test must
        // come first because it guards both index reads.
        if (text_.size() - position_ < 2 || upper(text_[position_ + 1]) != 'M') {
            return std::nullopt;
        }
        const char first = upper(text_[position_]);
        if (first != 'A' && first != 'P') {
            return std::nullopt;
        }
        position_ += 2;
        return first == 'P';
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Consumes the text for one pattern token and stores its value. Apart from the 12-hour field,
// numbers are stored as read, even a month of 99; parse_general_date_time checks the ranges once
// all fields are in.
bool read_token(Reader& reader, std::string_view token, ReadFields& fields) {
    if (token == "tt") {
        // Handled before the general case because 't' is a pattern letter too, and "tt" would
        // otherwise be read as a number.
        const auto after_noon = reader.designator();
        fields.after_noon = after_noon.value_or(false);
        return after_noon.has_value();
    }
    if (!is_pattern_letter(token[0])) {
        return token[0] == ' ' ? reader.spaces() : reader.literal(token[0]);
    }
    // The letter count of the token does not matter for reading: "dd" accepts "3" and "d" accepts
    // "03". Only the year has a fixed width.
    const bool is_year = token[0] == 'y';
    const auto number = reader.number(is_year ? 4 : 2, is_year);
    if (!number) {
        return false;
    }
    switch (token[0]) {
    case 'y':
        fields.value.year = *number;
        break;
    case 'M':
        fields.value.month = *number;
        break;
    case 'd':
        fields.value.day = *number;
        break;
    case 'h':
        // Zero on a 12-hour dial is no hour at all; 12 AM is how midnight is written.
        if (*number < 1 || *number > 12) {
            return false;
        }
        // The range has to be checked here and not by is_valid: the later `% 12` would turn 13
        // into 1, and a stored 0 would mean that the pattern has no 12-hour field.
        fields.twelve_hour = *number;
        break;
    case 'H':
        fields.value.hour = *number;
        break;
    case 'm':
        fields.value.minute = *number;
        break;
    case 's':
        fields.value.second = *number;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

bool is_valid(const LocalDateTime& value) {
    // The order matters: short-circuiting means days_in_month only sees a year and month already
    // known to be in range.
    return value.year >= 1 && value.year <= 9999 && value.month >= 1 && value.month <= 12 &&
           value.day >= 1 && value.day <= days_in_month(value.year, value.month) &&
           value.hour >= 0 && value.hour <= 23 && value.minute >= 0 && value.minute <= 59 &&
           value.second >= 0 && value.second <= 59 && value.tick >= 0 &&
           value.tick < kTicksPerSecond;
}

std::string format_general_date_time(const LocalDateTime& value, const Culture& culture) {
    std::string text;
    // `pattern` is a view that shrinks from the front by one token per round; the table itself is
    // not touched.
    for (std::string_view pattern = general_pattern_of(culture); !pattern.empty();) {
        const std::string_view token = next_token(pattern);
        pattern.remove_prefix(token.size());
        switch (token[0]) {
        case 'y':
            append_number(text, value.year, token.size());
            break;
        case 'M':
            append_number(text, value.month, token.size());
            break;
        case 'd':
            append_number(text, value.day, token.size());
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, while 13 shows as 1 and 23 as 11. The designator
            // written for 't' tells the halves apart.
            append_number(text, value.hour % 12 == 0 ? 12 : value.hour % 12, token.size());
            break;
        case 'H':
            append_number(text, value.hour, token.size());
            break;
        case 'm':
            append_number(text, value.minute, token.size());
            break;
        case 's':
            append_number(text, value.second, token.size());
            break;
        case 't':
            text += value.hour < 12 ? "AM" : "PM";
            break;
        // Separators and the space are copied as they stand.
        default:
            text += token;
            break;
        }
    }
    return text;
}

std::optional<LocalDateTime> parse_general_date_time(std::string_view text,
                                                     const Culture& culture) {
    // Outer white space is trimmed first because the patterns neither begin nor end with a space,
    // and at_end() would otherwise refuse a trailing one.
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    Reader reader(text);
    ReadFields fields;
    // Walks the same pattern with the same tokenizer as the writer, so a change to a culture's row
    // alters both together. Text saved under the old pattern may then no longer read back.
    for (std::string_view pattern = general_pattern_of(culture); !pattern.empty();) {
        const std::string_view token = next_token(pattern);
        pattern.remove_prefix(token.size());
        if (!read_token(reader, token, fields)) {
            return std::nullopt;
        }
    }
    // Catches what the pattern did not ask for, such as an "AM" after a de-DE time.
    if (!reader.at_end()) {
        return std::nullopt;
    }
    if (fields.twelve_hour != 0) {
        // Done after the loop because the designator comes after the hour in the text. 12 AM gives
        // 12 % 12 + 0 = 0, 12 PM gives 0 + 12 = 12, and 1 PM gives 1 + 12 = 13.
        fields.value.hour = fields.twelve_hour % 12 + (fields.after_noon ? 12 : 0);
    }
    // The one range check for the fields read: it refuses 31 February, hour 24 and minute 60.
    if (!is_valid(fields.value)) {
        return std::nullopt;
    }
    return fields.value;
}

std::int64_t to_ticks(std::chrono::system_clock::time_point utc) {
    // floor rounds down on both sides of 1970, whereas duration_cast rounds toward zero: 150 ns
    // before the epoch becomes -2 ticks, not -1.
    return std::chrono::floor<Ticks>(utc.time_since_epoch()).count() + kUnixEpochTicks;
}

std::optional<std::chrono::system_clock::time_point> system_time_from_ticks(std::int64_t ticks) {
    using Duration = std::chrono::system_clock::duration;
    // Compared in ticks so that nothing overflows on the way.
    constexpr std::int64_t kEarliest =
        std::chrono::ceil<Ticks>(Duration::min()).count() + kUnixEpochTicks;
    // The earliest bound is rounded up and the latest down, so a tick count at either bound still
    // converts to a time the clock can hold.
    constexpr std::int64_t kLatest =
        std::chrono::floor<Ticks>(Duration::max()).count() + kUnixEpochTicks;
    if (ticks < kEarliest || ticks > kLatest) {
        return std::nullopt;
    }
    // The subtraction comes after the range check, so it cannot overflow. If the clock's unit is
    // coarser than a tick, the remainder is rounded down.
    return std::chrono::system_clock::time_point{
        std::chrono::floor<Duration>(Ticks{ticks - kUnixEpochTicks})};
}

std::int64_t to_ticks(const LocalDateTime& value) {
    // 0001-01-01 00:00:00 gives 0 and the last tick of 9999 gives kMaxTicks, the same bounds
    // local_date_time_from_ticks accepts, so every valid value survives the round trip.
    return (date_of(value) - kTicksEpoch).count() * kTicksPerDay + value.hour * kTicksPerHour +
           value.minute * kTicksPerMinute + value.second * kTicksPerSecond + value.tick;
}

std::optional<LocalDateTime> local_date_time_from_ticks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return local_date_time_of(ticks);
}

LocalDateTime to_local_date_time(std::chrono::system_clock::time_point utc,
                                 std::chrono::minutes utc_offset) {
    // The offset is added to the UTC count: 00:06:39 UTC at +60 minutes reads 01:06:39. The sum
    // goes on without a range check, so it must lie in 0..kMaxTicks.
    return local_date_time_of(to_ticks(utc) + utc_offset.count() * kTicksPerMinute);
}

std::optional<std::chrono::system_clock::time_point>
to_system_time(const LocalDateTime& local, std::chrono::minutes utc_offset) {
    // Must come before to_ticks, which would silently turn an impossible date into another day.
    if (!is_valid(local)) {
        return std::nullopt;
    }
    // The inverse of to_local_date_time, so the offset is subtracted: 01:06:39 at +60 minutes is
    // 00:06:39 UTC.
    return system_time_from_ticks(to_ticks(local) - utc_offset.count() * kTicksPerMinute);
}

} // namespace engine
