// What the board's pieces (cells, plants, boxes) need of the board they are on. The board
// controller (GameManager) implements it and hands itself to every piece it creates or owns, so
// that a piece never looks the controller up; a piece with no host (built alone, as in a test)
// leaves out what only the board could do.
//
// The board's events live here, on the board, and go with it: the pieces raise them, and whoever
// listens subscribes to the board, not to a piece.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/world_transform.h"

class Box;
class Holder;
class Item;

class BoardPieceHost {
public:
    BoardPieceHost(const BoardPieceHost&) = delete;
    BoardPieceHost& operator=(const BoardPieceHost&) = delete;

    // A merge finished; the argument is the new plant's level.
    engine::Event<int> onMergeDone;
    // The player picked up a plant.
    engine::Event<> onItemMoved;

    // A plant of `level` on `cell`; none without a catalogue.
    virtual Item* CreateItem(Holder* cell, int level) = 0;
    // The flying experience symbol from `position`.
    virtual void InstantiateXP(engine::Vector3 position) = 0;
    // The end of a box's opening clip: the box goes, and its plant comes shortly after.
    virtual void OpenBox(Box* box) = 0;
    // The merge partners of a dragged plant light up, and all go dark again.
    virtual void DraggingItem(Item* plant) = 0;
    virtual void StopDrag() = 0;

protected:
    BoardPieceHost() = default;
    ~BoardPieceHost() = default;
};
