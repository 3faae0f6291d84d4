// The wallet's currencies, and their names as log lines write them.
#pragma once

#include <cstdint>
#include <string>

enum class CoinType : std::int32_t { Gold = 0, Gems = 1, XP = 2 };

// How many currencies the wallet holds, one entry per value in enumeration order.
inline constexpr int kCoinTypeCount = 3;

// "Gold", "Gems", "XP"; a value outside the enumeration (read from a save) as its number.
inline std::string CoinTypeName(CoinType type) {
    switch (type) {
    case CoinType::Gold:
        return "Gold";
    case CoinType::Gems:
        return "Gems";
    case CoinType::XP:
        return "XP";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
