// A catalogue of plain plant levels for the board's and the catalogue's tests.
#pragma once

#include "game/board/catalogue.h"
#include "game/board/items_manager.h"

#include <string>

namespace board_testing {

// `levels` plain levels with the tuned constants; the shop sells the current level.
inline ItemsCatalogue PlainCatalogue(int levels) {
    ItemsCatalogue catalogue;
    const ItemsManager::TitleData tuned;
    catalogue.constants = {tuned.goldEarningBase,      tuned.goldEarningExp,
                           tuned.goldPriceBaseBase,    tuned.goldPriceBaseExp,
                           tuned.goldPriceExp,         tuned.goldPriceBaseFirstItem,
                           tuned.goldPriceExpFirstItem};
    for (int level = 1; level <= levels; ++level) {
        ItemsCatalogue::Entry entry;
        entry.graphic.name = "Plant " + std::to_string(level);
        entry.graphic.sprite = PlantSpriteName(level);
        entry.delay = 2.0f;
        catalogue.items.push_back(entry);
    }
    catalogue.specialJumpMergeLevel = 1;
    return catalogue;
}

} // namespace board_testing
