// The emoji characters that notification texts put in place of their "*emoji1*" and "*emoji2*"
// placeholders, as UTF-8.
#pragma once

#include <string_view>

struct Emoji {
    static constexpr std::string_view Sun = "\U0001F31E";       // 🌞 sun with face
    static constexpr std::string_view Sunflower = "\U0001F33B"; // 🌻 sunflower
    static constexpr std::string_view Seedling = "\U0001F331";  // 🌱 young plant
};
