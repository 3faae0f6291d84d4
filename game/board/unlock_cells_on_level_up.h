// The cells due for a new level are added when the level-up screen closes; until that screen
// exists they are added as soon as the player's level rises.
#pragma once

#include "engine/core/event.h"

class GameManager;

// Adds the cells due (GameManager::CheckHolders) whenever the player's level rises, for as long
// as the returned connection is kept.
engine::Connection UnlockCellsOnLevelUp(GameManager& board);
