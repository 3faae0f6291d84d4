// The merge hint: when the player has left the board alone for a few seconds, a hand glides from
// one plant to another of the same level to suggest a merge, or, when no merge is possible and
// the shown gold pays for the plant the shop button sells, points at the shop button. Picking
// up a plant, pressing the shop button or opening any panel (the offline panel too) takes it
// away, and the idle count starts again. The tutorials also show and remove hints through it.
//
// It sits on its own node of the Game scene and reads the board it is handed; `arrow` is the
// hand (a Sprite and an Animator playing the "HintArrow" controller, whose triggers are "Enter",
// "Idle" and "Out"). One controller lives per scene: a second one destroys its own object.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/world_transform.h"
#include "game/core/scene_singleton.h"

#include <string_view>

namespace engine {
class Animator;
class Node;
} // namespace engine

class GameManager;

class ArrowController : public SceneSingleton<ArrowController> {
public:
    enum class Action { None = 0, Merge = 1, Press = 2 };

    // A glide ends this close to its end point (squared world units).
    static constexpr float kArrivedSquaredDistance = 0.05f;
    // The hand's triggers.
    static constexpr std::string_view kEnterTrigger = "Enter";
    static constexpr std::string_view kIdleTrigger = "Idle";
    static constexpr std::string_view kOutTrigger = "Out";

    // Set when the scene is assembled.
    GameManager* board = nullptr; // the board whose plants it hints at; none: no hint
    engine::Node* arrow = nullptr;
    engine::Animator* arrowAnimator = nullptr;
    engine::Node* shopButton = nullptr; // its Button's clicks remove the hint

    float lerpSpeed = 5.0f;     // glide speed, world units per second
    float waitTime = 5.0f;      // idle seconds before a hint
    float startWaitTime = 1.5f; // pause after the hand appears
    float endWaitTime = 1.5f;   // pauses at the end of each glide
    float timePassed = 0.0f;    // idle seconds counted so far

    // Where the hint starts and ends (world units), taken from its objects when it is shown;
    // meaningful while `action` is not None.
    engine::Vector2 target1;
    engine::Vector2 target2;
    Action action = Action::None;
    engine::RoutineHandle co_action; // the running hint animation

    // Chooses a hint for the board as it stands and shows it: a merge of the highest level that
    // has two plants on unlocked cells, else the shop button when the shown gold pays for its
    // plant, else nothing.
    void CheckArrow();
    // A merge hint gliding from `obj1` to `obj2`, again and again until removed.
    void ArrowSelection(const engine::Node& obj1, const engine::Node& obj2);
    // A press hint resting on `obj`.
    void ArrowSelection(const engine::Node& obj);
    // No hint: the hand hidden, its animation stopped, the idle count back at 0.
    void RemoveArrow();

    // Where the hand points for `object`: a world object's own position, or the world point
    // under the middle of an interface element.
    static engine::Vector2 HintPosition(const engine::Node& object);

protected:
    void on_started() override;
    void on_frame(double dt) override;
    void on_unregistered() override;

private:
    // Whether the player counts as idle: no hint shown, no tutorial, no panel open.
    bool Idle() const;
    void ShowArrow(Action shown, engine::Routine animation);
    engine::Routine PressHint();
    engine::Routine MergeHint();
    void PlaceArrow(engine::Vector2 at);
    // Moves the hand straight toward `to` by at most `step`; true once it is close enough.
    bool GlideToward(engine::Vector2 to, float step);
    void Fire(std::string_view trigger);

    engine::Connections listening_;
};
