// A strict UTF-8 check (RFC 3629).
#include "engine/text/utf8.h"

#include <cstdio>

namespace engine {

// Walks the text sequence by sequence: the lead byte fixes the length and the range allowed for
// the second byte, and later bytes must be 80..BF. The result is the offset of the lead byte of
// the first bad sequence, even when a later byte broke it; describe_invalid_utf8 turns that offset
// into message text.
std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The range the second byte must fall in: narrower than 80..BF where overlong forms,
        // surrogates or code points past U+10FFFF would start.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte below A0 would encode less than U+0800; after ED, one above
            // 9F would be a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Reached by a stray continuation byte (80..BF), by C0 and C1, and by F5..FF.
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // The text ends in the middle of a sequence.
            if (i + k >= text.size()) {
                return i;
            }
            const auto next = static_cast<unsigned char>(text[i + k]);
            const bool fits = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!fits) {
                return i;
            }
        }
        i += length;
    }
    return std::nullopt;
}

std::string describe_invalid_utf8(std::string_view text, std::size_t offset) {
    char byte[8];
    // at() throws std::out_of_range if `offset` is not inside the text.
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text.at(offset)));
    return "byte " + std::string(byte) + " at offset " + std::to_string(offset);
}

} // namespace engine
