// The number the ranking posts for a gold total, and the amount a ranking row shows for it.
// The posted number is the magnitude index of the total followed by its value in thousandths
// of that magnitude's unit, padded to six digits: 1234567 gold (index 2, value 1235) posts
// 2001235, so that a larger total posts a larger number.
#pragma once

#include "game/core/coin.h"

#include <cstdint>
#include <string>
#include <variant>

class Magnitudes;

namespace gold_statistic {

// The smallest total that is posted: below it the ranking keeps no number.
inline constexpr double kLeastPosted = 100000.0;

// A total the encoding could not turn into a 32-bit number: the padded value text and the
// magnitude index text, as the "Parse Error: " line names them.
struct Unreadable {
    std::string value;
    std::string index;
};
struct NotPosted {};

// The number to post for `goldEarned`; nothing below kLeastPosted. A value that rounds up to a
// whole unit of the next magnitude (999999.6 thousands) is posted as that next magnitude's 1000,
// so that it still orders above its neighbours.
std::variant<std::int32_t, NotPosted, Unreadable> Encode(Coin goldEarned,
                                                         const Magnitudes& magnitudes);

// The text a ranking row shows for a posted `value`: a negative or short number (under seven
// digits) as it is; otherwise the amount it stands for, in the short form.
std::string Decode(std::int32_t value, const Magnitudes& magnitudes);

} // namespace gold_statistic
