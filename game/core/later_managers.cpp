// The stand-ins of the managers that later work builds.
#include "game/core/later_managers.h"

#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"

// Supplies one shared TutorialManager, created on the first call, and ties the board's
// CheckHolders to the gold manager's level event.
TutorialManager* TutorialManager::Instance() {
    static TutorialManager standIn;
    return &standIn;
}

engine::Connection UnlockCellsOnLevelUp(GameManager& board) {
    GoldManager* gold = GoldManager::Instance();
    // Without a gold manager there is nothing to listen to, and the caller gets an empty
    // connection.
    if (gold == nullptr) {
        return {};
    }
    // The handler holds the board by reference, so the board must outlive the connection.
    return gold->onLevelChanged.connect([&board] { board.CheckHolders(); });
}
