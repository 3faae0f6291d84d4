// The `state` section of the player profile: the nickname, the privacy consent and the rating.
#include "game/automation/state_writers.h"
#include "game/social/server_manager.h"

void WriteProfileState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const ServerManager* profile = ServerManager::Instance();
    if (profile == nullptr) {
        return;
    }
    document["profile"] = {
        {"nickname", profile->NickName()},
        {"privacyAccepted", profile->PrivacyAccepted()},
        {"rated", profile->rated},
    };
}
