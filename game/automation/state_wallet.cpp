// The `state` section of the wallet: each currency's shown and real balance, the level, the
// experience the level needs, and the total gold earned.
#include "game/automation/state_writers.h"
#include "game/economy/gold_manager.h"

#include <algorithm>
#include <cctype>

namespace {

// "gold", "gems", "xp": the names `dev give` takes.
std::string CurrencyKey(CoinType type) {
    std::string key = CoinTypeName(type);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

} // namespace

void WriteWalletState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        return;
    }
    nlohmann::ordered_json balances = nlohmann::ordered_json::object();
    for (const GoldManager::CoinData& coin : wallet->GetCoins()) {
        balances[CurrencyKey(coin.type)] = {{"shown", StateNumber(coin.value)},
                                            {"real", StateNumber(coin.hidden_value)}};
    }
    document["wallet"] = {
        {"balances", std::move(balances)},
        {"level", wallet->GetLevel()},
        // Computed in single precision: written as that float's shortest decimal.
        {"xpNeeded", StateFloat(static_cast<float>(wallet->GetXPNeeded()))},
        {"goldEarned", StateNumber(wallet->GetGoldEarned())},
    };
}
