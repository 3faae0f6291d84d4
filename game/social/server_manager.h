// The player profile's manager, as the board reaches it: whether the player has rated the game in
// the store. Until the profile is built the game is never rated; the real manager asset replaces
// this file under the same names.
#pragma once

class ServerManager {
public:
    // Whether the player has rated the game in the store.
    static inline bool isRated = false;
};
