// What the catalogue and the upgrades ask of the board: how many plants of a level stand on it,
// one of them to feed an upgrade, and the cells as the save record keeps them. The board
// controller (GameManager) implements it and registers itself while it exists; with no board
// every count is 0, no piece is found and no cell is saved.
#pragma once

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

    // The board of the running scene, or none.
    static BoardQueries* Instance() { return current_; }

protected:
    // The board controller registers itself when it starts and leaves when it is destroyed.
    static void Register(BoardQueries* board) { current_ = board; }
    static void Leave(BoardQueries* board) {
        if (current_ == board) {
            current_ = nullptr;
        }
    }

private:
    static inline BoardQueries* current_ = nullptr;
};
