// Cells unlocked on level-up, until the level-up screen does it on closing.
#include "game/board/unlock_cells_on_level_up.h"

#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"

engine::Connection UnlockCellsOnLevelUp(GameManager& board) {
    GoldManager* gold = GoldManager::Instance();
    if (gold == nullptr) {
        return {};
    }
    return gold->onLevelChanged.connect([&board] { board.CheckHolders(); });
}
