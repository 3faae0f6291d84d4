// Cells unlocked as the player's level rises.
#include "game/board/unlock_cells_on_level_up.h"

#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"

// Runs the board's cell check on each level event. The handler holds the board by reference, so
// the board must outlive the connection.
engine::Connection UnlockCellsOnLevelUp(GameManager& board) {
    GoldManager* gold = GoldManager::Required(board.engine());
    if (gold == nullptr) {
        return {};
    }
    return gold->onLevelChanged.connect([&board] { board.CheckHolders(); });
}
