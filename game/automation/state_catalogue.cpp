// The `state` section of the plant catalogue: the highest merge level reached.
#include "game/automation/state_writers.h"
#include "game/board/items_manager.h"

void WriteCatalogueState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return;
    }
    document["catalogue"] = {{"mergeLevel", items->currMergeLevel},
                             {"levels", items->maxMergeLevel()}};
}
