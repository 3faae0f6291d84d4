// The console's rule for a numeric field: every character that is not a letter, a digit or a
// blank is dropped, the rest is read as a 32-bit integer (blanks around it allowed), and when
// that fails (letters, a blank inside, nothing, too large) the old number is kept.
#pragma once

#include <cstdint>
#include <string_view>

std::int32_t NumericFieldValue(std::string_view typed, std::int32_t old);
