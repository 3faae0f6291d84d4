// The tutorial overlay of the "Game" scene: it draws the tutorial manager's current phase. A
// phase's text appears in the info panel one character at a time; a phase's target gets the
// highlight circle (placed over it through the camera, scaled by the phase) while every other
// button, and unless the phase lets them be dragged every other plant, is locked; the merge hint
// shows how to merge or points at the target. A target that cannot be found ends the tutorial
// with a warning, so that the board is never locked for good.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/tutorial/tutorial.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {
class Animator;
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

class TutorialUI : public engine::Component {
public:
    static constexpr std::string_view kEnterTrigger = "Enter";

    // Set when the scene is assembled.
    engine::Node* infoPanel = nullptr;
    engine::ui::Text* tutorialText = nullptr;
    engine::Node* tutoPanel = nullptr;
    engine::Animator* circle = nullptr;
    engine::Node* circleScaler = nullptr; // its RectTransform is placed over the target
    // The one control that stays usable for `Next` while a text shows.
    std::string nextButton;
    float delayCharacters = 0.05f;
    // The circle's width at scale 1, in world units: a little more than a board cell.
    float circleWorldSize = 3.2f;

    // The player's tap to continue: the whole text while it is being revealed, else the next
    // phase.
    void Next();

    // Whether the text is still being revealed, and the part of it shown now.
    bool revealing() const { return revealing_; }
    const std::string& shownText() const { return shown_; }
    // The object the circle is over now ("" while no highlight is shown).
    const std::string& highlighted() const { return highlighted_; }

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    void Hide();
    void OnPhase(const Tutorial::Phase& phase);
    // The buttons the highlight locked usable again, and every plant draggable.
    void UnlockAll();
    // Only `target`'s button usable; with `plants`, only its plant draggable too.
    void LockAllBut(const std::string& target, bool plants);
    void RemoveHint();
    engine::Routine Reveal(std::string text);
    engine::Routine Highlight(Tutorial::Phase phase);
    void Show(const std::string& text, std::size_t bytes);
    // The circle over `target`'s middle on the screen, `scale` times its own size.
    void PlaceCircle(const engine::Node& target, float scale);

    engine::Connections listening_;
    engine::RoutineHandle reveal_;
    engine::RoutineHandle highlight_;
    std::string fullText_;
    std::string shown_;
    std::string highlighted_;
    bool revealing_ = false;
    std::unordered_set<const engine::ui::Button*> locked_; // by the highlight, to give back
};
