// What the offline earnings ask of the board: its gold per second, whether a cell is free, one
// free box, and how often a free box comes while the game is closed. The board controller
// (GameManager) implements it and hands itself to the offline panel once it has rebuilt the
// saved board, and takes itself back when it goes.
#pragma once

#include "game/core/coin.h"

class OfflineBoard {
public:
    virtual ~OfflineBoard() = default;
    // The gold per second of the plants on unlocked cells, without any multiplier.
    virtual Coin GetGoldPerSecond() const = 0;
    // Whether some unlocked cell holds neither plant nor box.
    virtual bool SpaceAvailable() const = 0;
    // One free box on a free cell.
    virtual void GenerateFreeBox() = 0;
    // Seconds of absence per free box.
    virtual float itemGenerationOfflineDelay() const = 0;
};
