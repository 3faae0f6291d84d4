// The `state` sections of the upgrades manager: the timed boosts, the four combined multipliers
// and every upgrade's level and feeding.
#include "game/automation/state_writers.h"
#include "game/economy/bono_manager.h"

// Writes three top-level keys from the upgrades manager: the boosts as an object keyed by type
// name, the combined multipliers, and the upgrades as an array in the manager's order. All three
// are absent when there is no manager.
void WriteUpgradeState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const BonoManager* bono = BonoManager::Instance();
    if (bono == nullptr) {
        return;
    }
    nlohmann::ordered_json boosts = nlohmann::ordered_json::object();
    for (const BonoManager::Boost& boost : bono->GetBoosts()) {
        // Keyed by type name, so two boosts of one type would leave only the later one.
        boosts[BonoManager::UpgradeTypeName(boost.type)] = {
            {"running", boost.inBoost()},
            {"timeLeft", boost.timeLeft},
            {"multiplier", StateFloat(boost.multiplier)},
        };
    }
    document["boosts"] = std::move(boosts);
    // These come from static functions of the manager, not from the boosts and upgrades listed
    // around them.
    document["multipliers"] = {
        {"speed", StateFloat(BonoManager::speedMultiplier())},
        {"earnings", StateFloat(BonoManager::earningsMultiplier())},
        {"discount", StateFloat(BonoManager::discountMultiplier())},
        {"offline", StateFloat(BonoManager::offlineMultiplier())},
    };
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    for (const BonoManager::Upgrade& upgrade : bono->GetUpgrades()) {
        nlohmann::ordered_json entry = {
            {"type", BonoManager::UpgradeTypeName(upgrade.type)},
            {"level", upgrade.level},
            {"lastLevel", upgrade.LastLevel()},
            {"multiplier", StateFloat(upgrade.multiplier())},
        };
        // The feeding keys exist only while the upgrade can still go up, so a reader must check
        // that they are present before using them.
        if (upgrade.canUpgrade()) {
            entry["itemLevel"] = upgrade.itemLevel();
            entry["itemsNeeded"] = upgrade.itemAmount();
            entry["itemsAdded"] = upgrade.itemsAdded;
        }
        upgrades.push_back(std::move(entry));
    }
    document["upgrades"] = std::move(upgrades);
}
