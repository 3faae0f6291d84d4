// The player profile's manager, as the board reaches it: whether the player has rated the game in
// the store. The game loads no profile manager, so the game is never rated.
#pragma once

#include "game/core/owned_state.h"
#include "game/core/singleton_asset.h"

class ServerManager : public SingletonAsset<ServerManager> {
public:
    explicit ServerManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // Whether the player has rated the game in the store.
    bool rated = false;
    // The same, of the loaded manager.
    static constexpr OwnedFlag<ServerManager, &ServerManager::rated> isRated{};
};
