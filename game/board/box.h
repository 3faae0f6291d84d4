// A closed box on a cell: a free box from the generator, a plant bought in the shop, or a
// reward box. It opens into a plant of its level when tapped, or by itself 5 seconds after it
// arrived: its "Open" clip ends by calling OpenBox, and the board controller puts the plant in
// its place 0.05 seconds later.
//
// It sits on the box's node (a child of its cell) beside its Sprite, its Animator (controller
// "Box": "Idle" with the "Offset" start parameter, "Open" on the trigger of that name) and a
// collider that the pointer taps.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/input/pointer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/economy/board_queries.h"

#include <string>

namespace engine {
class Animator;
class Sprite;
} // namespace engine

class BoardPieceHost;
class Holder;

class Box : public engine::Component,
            public engine::PointerHandler,
            public engine::AnimationOperations,
            public BoardPiece {
public:
    enum class BoxType { Normal = 0, Bought = 1, Special = 2 };

    // A box left alone opens after this many seconds of game time.
    static constexpr double kAutomaticOpening = 5.0;

    Box();

    engine::Animator* animator = nullptr;
    std::string normalSprite;
    std::string boughtSprite;
    std::string specialSprite;
    engine::Sprite* sRender = nullptr;
    Holder* holder = nullptr;
    BoardPieceHost* host = nullptr; // the board it is on, handed over by the controller
    int level = 0;
    BoxType type = BoxType::Normal;
    bool opened = false;
    engine::RoutineHandle co_open; // the pending automatic opening

    // Fills the box: its level and kind, the kind's picture, the automatic opening and the
    // sound "AppearBox".
    void SetBoxItem(int newLevel, BoxType newType);
    // Starts the opening, once: the automatic opening is cancelled and the "Open" clip plays.
    void Open();
    // Called at the end of the "Open" clip: the board controller turns it into a plant.
    void OpenBox();

    int pieceLevel() const override { return level; }
    void RemoveFromBoard() override;

    void on_pointer_down(const engine::PointerEvent& event) override;

protected:
    void on_started() override;

private:
    engine::Routine OpenLater();
};
