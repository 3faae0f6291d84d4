// The console's numeric-field rule.
#include "game/backend/numeric_field.h"

#include <charconv>
#include <string>

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::int32_t NumericFieldValue(std::string_view typed, std::int32_t old) {
    // Bytes of multi-byte characters are kept as letters would be: they make the number
    // unreadable, so the old one stays, as it does for any letter.
    std::string kept;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiLetterOrDigit(byte) || IsBlank(byte) || byte >= 0x80) {
            kept.push_back(c);
        }
    }
    std::size_t first = 0;
    std::size_t end = kept.size();
    while (first < end && IsBlank(static_cast<unsigned char>(kept[first]))) {
        ++first;
    }
    while (end > first && IsBlank(static_cast<unsigned char>(kept[end - 1]))) {
        --end;
    }
    std::int32_t value = 0;
    const char* begin = kept.data() + first;
    const char* stop = kept.data() + end;
    const auto [ptr, error] = std::from_chars(begin, stop, value);
    if (begin == stop || error != std::errc() || ptr != stop) {
        return old;
    }
    return value;
}
