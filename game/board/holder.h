// A board cell: it holds at most one plant or one closed box. A plant dropped on it moves in
// when the cell is empty, swaps places with a plant of another level (or of the highest level),
// and merges with a plant of the same level: the cell plays its "Merge" clip, whose events call
// PlayMergeSound and, at its end, MergeDone, which puts the plant of the next level in place of
// the two (through the board it is on), bursts the merge's leaves and sparkles out of the cell
// and grants the experience.
//
// It sits on the cell's node beside its Sprite, its Animator (controller "Cell": "Merge" and
// "Enter") and a collider on the "Interactive" layer that the dragged plant probes.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/core/color.h"
#include "game/board/board_piece_host.h"
#include "game/board/interactive.h"
#include "game/core/coin.h"
#include "game/core/owned_state.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

class Box;

class Holder : public Interactive, public engine::AnimationOperations {
public:
    static constexpr engine::Color kHoveredTint{0.5f, 0.5f, 0.5f, 1.0f};

    // A merge on the live board finished; the argument is the new plant's level. The event is
    // the board's (BoardPieceHost::mergeDone): subscriptions end with the board.
    static constexpr OwnedEvent<BoardPieceHost, &BoardPieceHost::mergeDone> onMergeDone{};

    Holder();

    Item* item = nullptr;
    Box* box = nullptr;
    engine::Animator* holderAnimator = nullptr;
    Item* mergeItem = nullptr; // the plant merging into this cell while the merge clip plays
    engine::Node* mergeInfo = nullptr; // the merge-partner highlight
    // The bursts of a completed merge.
    engine::ParticleSystem* mergeLeaves = nullptr;
    engine::ParticleSystem* mergeSparkles = nullptr;
    std::string normalSprite;
    engine::Sprite* spriteRender = nullptr;
    bool boxOpening = false;        // between the box's removal and the new plant's creation
    BoardPieceHost* host = nullptr; // the board this cell is on, handed over by its controller

    bool hasItem() const { return item != nullptr; }
    bool hasBox() const { return box != nullptr || boxOpening; }
    bool isMerging() const { return mergeItem != nullptr; }
    // The plant's level; -1 without a plant.
    int itemLevel() const;
    // The box's level while the box object is there; -1 otherwise.
    int boxLevel() const;
    // The plant's gold per second; 0 without a plant.
    Coin itemEarnings() const;
    // The level of the box being opened (its object already gone), and its kind as a number.
    int openingLevel() const { return openingLevel_; }
    int openingType() const { return openingType_; }

    bool ItemEnter(Item* plant) override;
    void SetItem(Item* plant) override;
    void RemoveItem() override;
    void Hovered() override;
    void Unhovered() override;
    void Deselected() override;
    void Enter() override;

    void SetBox(Box* newBox);
    // The box's opening clip ended: the box object goes, and the cell counts as holding a box
    // until BoxOpened.
    void OpenBox();
    void BoxOpened();
    Item* GetItem() const { return item; }
    // Shows the merge-partner highlight.
    void MergeSelection();
    // Called by the merge clip.
    void PlayMergeSound();
    void MergeDone();

private:
    // Starts merging `plant` (already a child of this cell) into the cell's plant.
    void Merge(Item* plant);
    // Makes `plant` a child of this cell where it stands in the world.
    void Adopt(Item& plant);
    // Adopts `plant` under the cell's child count - 1, as a plant moving in is named.
    void MoveIn(Item& plant);

    int openingLevel_ = -1;
    int openingType_ = 0;
};
