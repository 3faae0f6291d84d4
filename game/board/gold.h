// A sun pickup: a bonus of gold lying on the board. It is collected once, whichever comes first:
// its wait of `waitTime` seconds running out, the pointer entering it, a drag that started on
// it, or the release of a press made on it. Collecting grants the catalogue entry's earnings
// for one cycle (goldEarnings × delay) as gold, plays the exit clip (trigger "Exit") and turns
// its collider off; the clip's end calls Destroy, which removes the pickup's parent node.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/input/pointer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/board/items_manager.h"

#include <string_view>

namespace engine {
class Animator;
class Collider;
} // namespace engine

class Gold : public engine::Component,
             public engine::PointerHandler,
             public engine::AnimationOperations {
public:
    static constexpr std::string_view kController = "SunPickup";
    static constexpr std::string_view kExitTrigger = "Exit";

    Gold();

    engine::Animator* animator = nullptr;
    engine::Collider* goldCollider = nullptr;
    float waitTime = 3.0f;
    const ItemsManager::Item* _itemInfo = nullptr;
    bool gotten = false;
    engine::RoutineHandle co_time;

    void SetItem(const ItemsManager::Item* entry) { _itemInfo = entry; }
    // Once: the grant (none without a catalogue entry), the exit clip, the collider off.
    void Collect();
    // Removes the pickup: its parent node, or its own when it has none.
    void Destroy();

    void on_pointer_enter(const engine::PointerEvent& event) override;
    void on_pointer_drag(const engine::PointerEvent& event) override;
    void on_pointer_up(const engine::PointerEvent& event) override;

protected:
    void on_started() override;

private:
    engine::Routine WaitAndCollect();
};
