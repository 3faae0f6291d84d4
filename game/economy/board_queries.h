// What the catalogue, the upgrades and the shop ask of the board: how many plants of a level stand
// on it, one of them to feed an upgrade, the cells as the save record keeps them, and the gold
// per second a bundle pays from. The board controller (GameManager) implements it and hands itself
// to the managers that ask (their BoardSlot) from the moment it has rebuilt the saved board until
// it goes; with no board every count is 0, no piece is found and the catalogue saves the cells it
// last stored.
#pragma once

#include "game/core/coin.h"

#include <vector>

// A plant or a closed box on the board, as an upgrade that is fed with it sees it.
class BoardPiece {
public:
    virtual ~BoardPiece() = default;
    // The merge level it counts as: a plant's catalogue level, a box's level.
    virtual int pieceLevel() const = 0;
    // Takes it off the board at once (its node is destroyed).
    virtual void RemoveFromBoard() = 0;
};

// One board cell as the catalogue's save record reads it.
struct HolderView {
    int id = 0;
    bool isUnlocked = false;
    bool hasItem = false;
    bool hasBox = false;
    int itemLevel = 0;
    int boxLevel = 0;
};

class BoardQueries {
public:
    virtual ~BoardQueries() = default;
    // The number of plants of merge level `level` on the board.
    virtual int GetAmountOfItemsLevel(int level) const = 0;
    // One plant of merge level `level` on the board, or none.
    virtual BoardPiece* GetItemOfLevel(int level) = 0;
    // Every cell in board order.
    virtual std::vector<HolderView> HolderViews() const = 0;
    // The gold per second of the plants on unlocked cells, without any multiplier.
    virtual Coin GetGoldPerSecond() const = 0;
};

// Where a manager keeps the board it was handed: the board controller sets itself when it has
// started and leaves when it goes, so the manager never reads a board that is gone.
class BoardSlot {
public:
    BoardQueries* get() const { return board_; }
    void Set(BoardQueries* board) { board_ = board; }
    // Only the board that is set can leave; a newer one stays.
    void Leave(const BoardQueries* board) {
        if (board_ == board) {
            board_ = nullptr;
        }
    }

private:
    BoardQueries* board_ = nullptr;
};
