// Encoding gold totals for the ranking and reading them back.
#include "game/ranking/gold_statistic.h"

#include "game/core/magnitudes.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gold_statistic {

namespace {

// Thousandths of a unit: a value text of seven digits is a whole unit of the next magnitude.
constexpr std::string_view kWholeNextUnit = "1000000";

// "1235" becomes "001235"; text of six or more digits is returned unchanged. The size test also
// keeps the unsigned subtraction from wrapping.
std::string PaddedTo6(std::string text) {
    if (text.size() < 6) {
        text.insert(0, 6 - text.size(), '0');
    }
    return text;
}

} // namespace

std::variant<std::int32_t, NotPosted, Unreadable> Encode(Coin goldEarned,
                                                         const Magnitudes& magnitudes) {
    if (goldEarned < kLeastPosted) {
        return NotPosted{};
    }
    std::string index = goldEarned.ToStringMagnitude(magnitudes);
    std::string value = goldEarned.ToStringValue(magnitudes);
    const std::size_t next = static_cast<std::size_t>(std::stoi(index)) + 1;
    // Seven digits would push the index out of place: index 1 with "1000000" gives 11000000, which
    // Decode would split as index 11. Carried over, it becomes 2001000. The last magnitude has no
    // next one and keeps its value.
    if (value == kWholeNextUnit && next < magnitudes.magnitudes().size()) {
        index = std::to_string(next);
        value = "1000";
    }
    const std::string padded = PaddedTo6(value);
    const std::string text = index + padded;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end is compared as well, because from_chars stops quietly at the first character that is
    // not a digit.
    if (error != std::errc() || end != text.data() + text.size()) {
        return Unreadable{padded, index};
    }
    return number;
}

std::string Decode(std::int32_t value, const Magnitudes& magnitudes) {
    const std::string text = std::to_string(value);
    if (value < 0 || text.size() < 7) {
        return text;
    }
    // The last six digits are the value: 2001235 splits into 2 and 001235, 12001235 into 12 and
    // 001235.
    const std::size_t digits = text.size() == 7 ? 1 : 2;
    const float magnitude = std::stof(text.substr(0, digits));
    const float mantissa = std::stof(text.substr(digits));
    // The value is in thousandths of the unit, hence one power less: 1235 at index 2 gives 1235 *
    // 1000 = 1235000.
    const float amount = mantissa * std::pow(1000.0f, magnitude - 1.0f);
    return Coin(static_cast<double>(amount)).ToStringShort(magnitudes);
}

} // namespace gold_statistic
