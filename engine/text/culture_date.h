// Local dates as the player's culture writes them, and ticks for save stamps.
// The game keeps local dates (last close, last daily reset) as text in the device culture's general
// date and time format ("30/12/2026 01:06:39", "12/30/2026 1:06:39 AM") and reads them back with
// the same culture. Save stamps are ticks: 100 ns units since 0001-01-01 00:00:00.
#pragma once

#include "engine/text/culture.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A wall-clock date and time with no time zone: what a clock on the wall reads somewhere.
struct LocalDateTime {
    int year = 1; // 1..9999
    int month = 1;
    int day = 1;
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0;
    int tick = 0; // 100 ns units inside the second, 0..9'999'999

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// True when every field is in range and the day exists in that month (no Feb 30).
bool is_valid(const LocalDateTime& value);

// The culture's short date and long time ("G"): "12/30/2026 1:06:39 AM" in en-US,
// "30.12.2026 01:06:39" in de-DE, "12/30/2026 01:06:39" invariant. Seconds are whole: the
// sub-second part is dropped. `value` must be valid; an unknown culture name writes invariant.
std::string format_general_date_time(const LocalDateTime& value, const Culture& culture);

// Reads what `format_general_date_time` writes for the same culture, and also one or two digit
// fields (except the four-digit year), white space around and between date and time, and
// "am"/"pm" in any letter case. Impossible dates and times, a missing or extra designator, and
// trailing text give nullopt; nothing is ever reordered to make a date fit.
std::optional<LocalDateTime> parse_general_date_time(std::string_view text, const Culture& culture);

// Ticks of a UTC time point, rounded down to a whole tick.
std::int64_t to_ticks(std::chrono::system_clock::time_point utc);
// The UTC time point of `ticks`; nullopt outside the system clock's range (about 1678..2262).
std::optional<std::chrono::system_clock::time_point> system_time_from_ticks(std::int64_t ticks);

// Ticks of a wall-clock value counted on its own wall clock. `value` must be valid.
std::int64_t to_ticks(const LocalDateTime& value);
// The wall-clock value `ticks` after 0001-01-01 00:00:00; nullopt outside years 1..9999.
std::optional<LocalDateTime> local_date_time_from_ticks(std::int64_t ticks);

// The wall clock at `utc` in a zone `utc_offset` ahead of UTC (+60 min for Paris in winter).
// Time zones are fixed offsets: the standard library here has no zone database, so the device
// clock service decides the offset in effect and passes it in.
LocalDateTime to_local_date_time(std::chrono::system_clock::time_point utc,
                                 std::chrono::minutes utc_offset);
// The UTC instant a wall clock `utc_offset` ahead of UTC shows `local`; nullopt when `local` is
// invalid or the instant lies outside the system clock's range.
std::optional<std::chrono::system_clock::time_point>
to_system_time(const LocalDateTime& local, std::chrono::minutes utc_offset);

} // namespace engine
