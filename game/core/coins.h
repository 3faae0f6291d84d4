// A player's three currencies as one plain record (the save file and the shop pass it around).
#pragma once

#include "engine/storage/record.h"

#include <string_view>
#include <tuple>

struct Coins {
    int gems = 0;
    int gold = 0;
    int tokens = 0;

    bool operator==(const Coins&) const = default;

    static constexpr std::string_view record_key() { return "Coins"; }
    static constexpr auto record_fields() {
        return std::tuple{engine::field("gems", &Coins::gems), engine::field("gold", &Coins::gold),
                          engine::field("tokens", &Coins::tokens)};
    }
};
