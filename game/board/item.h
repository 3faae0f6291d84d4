// A plant on the board: the scene object of one catalogue level. The player drags it with one
// finger: it follows the pointer on top of everything, hovers the drop target under the pointer,
// and on release is handed to that target (a cell or the bin), then glides onto the cell it
// belongs to. Every plant runs its own gold cycle: after each period it jumps, pays its gold into
// the wallet and shows the amount in a small effect, unless the effect of its last jump is still
// on screen.
//
// It sits on the plant's node beside the Sprite, the Animator that plays the "Plant" controller
// (whose clips call Interactable, SpawnSound, GoldParticle and GoldText) and a collider that the
// pointer presses. The board controller creates it (GameManager::CreateItem) and is its host.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/core/event.h"
#include "engine/input/pointer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/world_transform.h"
#include "game/board/board_piece_host.h"
#include "game/board/items_manager.h"
#include "game/core/coin.h"
#include "game/core/owned_state.h"
#include "game/economy/board_queries.h"
#include "game/economy/bono_manager.h"

#include <memory>
#include <string_view>

namespace engine {
class Animator;
class Node;
class Sprite;
struct Template;
} // namespace engine

class Interactive;

class Item : public engine::Component,
             public engine::PointerHandler,
             public engine::AnimationOperations,
             public BoardPiece {
public:
    // `Merging` is never entered: a merging plant is simply switched off.
    enum class State { None = 0, Dragging = 1, Merging = 2, GoingBack = 3 };

    // Sorting while dragged (above everything on the board) and while resting or returning.
    static constexpr std::string_view kDragLayer = "Canvas";
    static constexpr int kDragOrder = 1000;
    static constexpr std::string_view kRestLayer = "Item";
    // The world depths of a dragged plant and of a plant on its cell.
    static constexpr float kDragDepth = -0.02f;
    static constexpr float kRestDepth = -0.01f;
    // The layer the drop targets' colliders are on, and how far the pointer's probe reaches.
    static constexpr std::string_view kTargetLayer = "Interactive";
    // The node the gold effects are created under.
    static constexpr std::string_view kSunsNode = "Suns";

    // The player picked up a plant on the live board. The event is the board's
    // (BoardPieceHost::itemMoved): subscriptions end with the board.
    static constexpr OwnedEvent<BoardPieceHost, &BoardPieceHost::itemMoved> onItemMoved{};

    Item();
    ~Item() override;

    float dragSpeed = 8.0f;     // follow rate while dragged and while returning, per second
    float umbralDiff = 0.0005f; // squared distance under which a returning plant snaps on
    std::shared_ptr<const engine::Template> sunTemplate; // the gold effect of each jump
    Interactive* currentHolder = nullptr;                // the cell it belongs to
    Interactive* aboveHolder = nullptr; // the drop target under the pointer during a drag
    ItemsManager::Item* itemInfo = nullptr;
    bool interactable = false; // false until its appear clip ends
    State state = State::None;
    BoardPieceHost* host = nullptr; // the board it is on, handed over by the controller

    // Set when the plant's object is assembled.
    engine::Sprite* sprite = nullptr;
    engine::Animator* animator = nullptr;
    engine::Node* glow = nullptr;         // shown while the earnings boost runs
    engine::Node* goldParticle = nullptr; // its ParticleSystem plays the gold particles

    int mergeLevel() const { return itemInfo != nullptr ? itemInfo->mergeLevel : 0; }
    Coin goldEarnings() const { return itemInfo != nullptr ? itemInfo->goldEarnings : Coin(); }
    // The effect of the last jump while it is on screen, else none.
    engine::Node* sunInstance() const { return *sunInstance_; }
    engine::RoutineHandle co_gold() const { return co_gold_; }

    // Belongs to `cell` from now on, resting on it (not yet moved there).
    void SetHolder(Interactive* cell);
    // Shows catalogue entry `entry` and rests.
    void SetItem(ItemsManager::Item* entry);
    // Hands the plant to `target` when it is another target and takes it.
    void ChangeHolder(Interactive* target);
    // Lets go of a dragged plant: it glides back onto its cell. Also on every panel opening.
    void Release();
    // Called by the appear clip.
    void Interactable() { interactable = true; }
    void SpawnSound();
    void SetGoing() { state = State::GoingBack; }
    // Called by the "Jump" clip: the gold itself with its sparkles, and the effect showing it.
    void GoldParticle();
    void GoldText();
    // The earnings glow follows the earnings boost, the animation speed the speed multiplier.
    void BoostUpdate(BonoManager::UpgradeType type);

    // Whether plants (and boxes) ignore the pointer now: it is over the interface, a panel is
    // open, or the offline panel is.
    static bool InputBlocked(engine::Engine& engine, bool overInterface);

    // As a piece an upgrade is fed with.
    int pieceLevel() const override { return mergeLevel(); }
    void RemoveFromBoard() override;

    // Pointer: a press, and every later frame of the press, picks the plant up.
    void on_pointer_down(const engine::PointerEvent& event) override;
    void on_pointer_drag(const engine::PointerEvent& event) override;

protected:
    void on_started() override;
    void on_frame(double dt) override;
    void on_destroyed() override;

private:
    void PickUp(const engine::PointerEvent& event, bool pressed);
    void Drag(double dt);
    void GoBack(double dt);
    // Moves toward `target` by the clamped follow factor; returns the new world position.
    engine::Vector3 MoveToward(engine::Vector3 target, double dt);
    void SetSorting(std::string_view layer, int order);
    engine::Routine GoldCycle();
    engine::Routine ShowGoldText(Coin amount);

    engine::RoutineHandle co_gold_;
    // Shared with a watch on the effect, which clears it when the effect goes.
    std::shared_ptr<engine::Node*> sunInstance_ = std::make_shared<engine::Node*>(nullptr);
    engine::Connections listening_;
};
