// The buttons of the main screen that the tutorials unlock, as flags: a set of them is one
// integer, which is also how the tutorial manager's save record stores it.
#pragma once

#include <cstdint>
#include <string_view>

enum class MainButtons : std::int32_t {
    None = 0,
    Shop = 1,
    Speed = 2,
    Ranking = 4,
    TimeWarp = 8,
    Roullete = 16,
    Achievements = 32,
    Gems = 64,
    Bonus = 128,
    Upgrades = 256,
};

constexpr MainButtons operator|(MainButtons a, MainButtons b) {
    return static_cast<MainButtons>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr MainButtons operator&(MainButtons a, MainButtons b) {
    return static_cast<MainButtons>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Whether the two sets share at least one button.
constexpr bool SharesButton(MainButtons a, MainButtons b) {
    return (a & b) != MainButtons::None;
}

// The name of each single flag, in flag order, for the state document and the logs.
struct MainButtonName {
    MainButtons button;
    std::string_view name;
};
inline constexpr MainButtonName kMainButtonNames[] = {
    {MainButtons::Shop, "Shop"},         {MainButtons::Speed, "Speed"},
    {MainButtons::Ranking, "Ranking"},   {MainButtons::TimeWarp, "TimeWarp"},
    {MainButtons::Roullete, "Roullete"}, {MainButtons::Achievements, "Achievements"},
    {MainButtons::Gems, "Gems"},         {MainButtons::Bonus, "Bonus"},
    {MainButtons::Upgrades, "Upgrades"},
};
