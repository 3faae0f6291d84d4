// UTC text and epoch milliseconds.
#include "server/api/utc_time.h"

namespace backend_service {

namespace {

// Writes `value` as `width` decimal digits, zero-padded, and returns the end.
char* put_digits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

} // namespace

std::string utc_text(std::chrono::system_clock::time_point when) {
    // Calendar arithmetic on the time itself, not gmtime_r and a format string: every write of
    // player data stamps its entries. Whole milliseconds as epoch_ms counts them; the day is
    // floored so that times before 1970 land on the right day and second.
    using namespace std::chrono;
    const auto millis = time_point_cast<milliseconds>(when);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss time{millis - day};
    char text[24]; // "2024-05-01T12:00:00.000Z"
    char* at = put_digits(text, static_cast<int>(date.year()), 4);
    *at++ = '-';
    at = put_digits(at, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    *at++ = '-';
    at = put_digits(at, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    *at++ = 'T';
    at = put_digits(at, static_cast<int>(time.hours().count()), 2);
    *at++ = ':';
    at = put_digits(at, static_cast<int>(time.minutes().count()), 2);
    *at++ = ':';
    at = put_digits(at, static_cast<int>(time.seconds().count()), 2);
    *at++ = '.';
    at = put_digits(at, static_cast<int>(time.subseconds().count()), 3);
    *at++ = 'Z';
    return std::string(text, at);
}

std::int64_t epoch_ms(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

} // namespace backend_service
