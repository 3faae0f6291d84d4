// The cells due for a new level are added as soon as the player's level rises: the game has no
// level-up screen to wait for.
#pragma once

#include "engine/core/event.h"

class GameManager;

// Adds the cells due (GameManager::CheckHolders) whenever the player's level rises, for as long
// as the returned connection is kept.
engine::Connection UnlockCellsOnLevelUp(GameManager& board);
