// The player profile's manager, as the board reaches it: whether the player has rated the game in
// the store. The game keeps no profile, so it is never rated.
#pragma once

class ServerManager {
public:
    // Whether the player has rated the game in the store.
    static inline bool isRated = false;
};
