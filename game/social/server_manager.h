// The player profile's manager, as the board reaches it: whether the player has rated the game in
// the store. Until the profile is built the game loads none, so it is never rated; the real
// manager asset replaces this file under the same names.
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
