// The bin beside the board: a plant dropped into it is sold for one second of its earnings
// (without any multiplier) and leaves the board. While a tutorial runs it takes nothing.
//
// It sits on the bin's node beside its Sprite, its Animator (controller "Bin", trigger "Use")
// and a collider on the "Interactive" layer.
#pragma once

#include "game/board/interactive.h"

namespace engine {
class Animator;
class Sprite;
} // namespace engine

class Bin : public Interactive {
public:
    engine::Sprite* spriteRender = nullptr;
    engine::Animator* animator = nullptr;

    bool ItemEnter(Item* plant) override;
    void Hovered() override;
    void Unhovered() override;
};
