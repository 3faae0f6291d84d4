// A player's three currencies as one plain record (the save file and the shop pass it around).
#pragma once

struct Coins {
    int gems = 0;
    int gold = 0;
    int tokens = 0;

    bool operator==(const Coins&) const = default;
};
