// The player profile's manager, as the board and the boot reach it: whether the player has
// rated the game in the store, whether the privacy terms were accepted, and the nickname. The
// game loads no profile manager yet, so the game is never rated and the boot asks no consent.
#pragma once

#include "game/backend/velmora_server.h"
#include "game/core/owned_state.h"
#include "game/core/singleton_asset.h"

#include <string>
#include <utility>

class ServerManager : public SingletonAsset<ServerManager> {
public:
    explicit ServerManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // Whether the player has rated the game in the store.
    bool rated = false;
    // The same, of the loaded manager.
    static constexpr OwnedFlag<ServerManager, &ServerManager::rated> isRated{};

    // 1 once the player accepted the privacy terms; the boot waits for it.
    int privacyAccepted = 0;
    // The player's nickname, as the backend account holds it.
    std::string nickName;

    // Takes `name` as the nickname.
    void SetName(const std::string& name) { nickName = name; }
    // Sends `name` as the account's display name while logged in and takes it once the backend
    // agreed; nothing happens when not logged in.
    void NameChanged(const std::string& name, VelmoraServer::Callback resultCallback,
                     VelmoraServer::Callback errorCallback) {
        if (!VelmoraServer::Login::isLogged()) {
            return;
        }
        VelmoraServer::User::Client::UpdateDisplayName(
            name,
            [name, resultCallback = std::move(resultCallback)] {
                if (ServerManager* profile = Instance()) {
                    profile->SetName(name);
                }
                if (resultCallback) {
                    resultCallback();
                }
            },
            std::move(errorCallback));
    }
};
