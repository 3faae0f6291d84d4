// What the board's pieces (cells, plants, boxes) need of the board they are on. The board
// controller (GameManager) implements it and hands itself to every piece it creates or owns, so
// that a piece never looks the controller up; a piece with no host (built alone, as in a test)
// leaves out what only the board could do.
//
// The board's events live here, on the board, and go with it: the pieces raise them through
// their host, and whoever listens subscribes to the board, not to a piece, or by the names the
// game gives them (Holder::onMergeDone, Item::onItemMoved), which reach the live board.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/world_transform.h"
#include "game/core/owned_state.h"

namespace engine {
class Node;
} // namespace engine

class Box;
class Holder;
class Item;

class BoardPieceHost {
public:
    BoardPieceHost(const BoardPieceHost&) = delete;
    BoardPieceHost& operator=(const BoardPieceHost&) = delete;

    // A merge finished; the argument is the new plant's level.
    engine::Event<int> mergeDone;
    // The player picked up a plant.
    engine::Event<> itemMoved;

    // A plant of `level` on `cell`; none without a catalogue.
    virtual Item* CreateItem(Holder* cell, int level) = 0;
    // The flying experience symbol from `position`.
    virtual void InstantiateXP(engine::Vector3 position) = 0;
    // The node the plants' gold effects are created under; none when the board has none.
    virtual engine::Node* GoldEffectsParent() const = 0;
    // The end of a box's opening clip: the box goes, and its plant comes shortly after.
    virtual void OpenBox(Box* box) = 0;
    // The merge partners of a dragged plant light up, and all go dark again.
    virtual void DraggingItem(Item* plant) = 0;
    virtual void StopDrag() = 0;

protected:
    BoardPieceHost() = default;
    ~BoardPieceHost() = default;

private:
    // The live board controller, or none; defined beside it (game_manager.cpp). Only the static
    // names of the board's events reach it: a piece raises through the host it was handed.
    static BoardPieceHost* Instance();
    template <typename Owner, auto Member> friend class OwnedEvent;
};
