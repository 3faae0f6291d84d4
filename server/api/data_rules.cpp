// Key rules.
#include "server/api/data_rules.h"

namespace backend_service {

// Strips whitespace from both ends of a key and then says what is wrong with it; key_problem
// expects the trimmed text, as it would take a lone space for a valid key.
std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(space);
    // For " ab " first is 1 and last is 2, so 2 - 1 + 1 = 2 characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

std::string key_problem(std::string_view key) {
    if (key.empty()) {
        return "keys may not be empty";
    }
    if (key.front() == '!') {
        return "keys may not begin with '!'";
    }
    return {};
}

} // namespace backend_service
