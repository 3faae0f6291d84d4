// The moments that save the game at once.
#include "game/assembly/save_triggers.h"

#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"

// Subscribes to the item, wallet and upgrade managers, and turns the events that count into
// requests for an early save. Each manager is looked up on its own: if one is absent, its triggers
// are left out and the others still connect. The handlers hold no state.
engine::Connections ConnectSaveTriggers(engine::Engine& engine) {
    engine::Connections triggers;
    if (ItemsManager* items = ItemsManager::Required(engine)) {
        triggers += items->onItemBought.connect([] { DataManager::SaveSoon(); });
        triggers += items->onItemBoughtWithVideo.connect(
            [](ItemsManager::Item&) { DataManager::SaveSoon(); });
        triggers += items->onMergeLevelIncresed.connect([] { DataManager::SaveSoon(); });
    }
    if (GoldManager* wallet = GoldManager::Required(engine)) {
        // Plants earn gold every cycle: those grants wait for the save in play.
        triggers += wallet->onCoinsAdded.connect([](CoinType type) {
            // Filters by currency: a gem grant saves, while a gold grant through this event does
            // not.
            if (type == CoinType::Gems) {
                DataManager::SaveSoon();
            }
        });
        triggers += wallet->onCoinsAddedOnTop.connect([](Coin, CoinType type) {
            // The reverse filter: gold granted on top asks for a save here, gems do not.
            if (type == CoinType::Gold) {
                DataManager::SaveSoon();
            }
        });
    }
    if (BonoManager* upgrades = BonoManager::Required(engine)) {
        triggers += upgrades->onUpgradeLeveled.connect(
            [](BonoManager::UpgradeType) { DataManager::SaveSoon(); });
    }
    return triggers;
}
