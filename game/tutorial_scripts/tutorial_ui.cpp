// The overlay's phases: the text reveal, the highlight, the locks and the escape from a target
// that is not there.
#include "game/tutorial_scripts/tutorial_ui.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/world_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/arrow_controller.h"
#include "game/board/item.h"
#include "game/tutorial/tutorial_manager.h"

#include <cmath>

namespace {

// The length of the text's first character at `at` in bytes; a rich text tag ("<b>",
// "<sprite=0>") counts as one character, so a tag is never shown half written.
std::size_t TutorialCharacterLength(const std::string& text, std::size_t at) {
    if (text[at] == '<') {
        const std::size_t close = text.find('>', at);
        if (close != std::string::npos) {
            return close - at + 1;
        }
    }
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0u) == 0x80u) {
        ++length; // the continuation bytes of one UTF-8 character
    }
    return length;
}

} // namespace

void TutorialUI::on_started() {
    if (TutorialManager* manager = TutorialManager::Instance()) {
        listening_ += manager->onPhaseUpdated.connect(
            [this](const Tutorial::Phase& phase) { OnPhase(phase); });
        listening_ += manager->onTutorialEnded.connect([this] { Hide(); });
        // A phase begun before the overlay started (a resumed tutorial) is drawn now.
        if (const Tutorial::Phase* current = manager->CurrentPhase()) {
            OnPhase(*current);
            return;
        }
    }
    Hide();
}

void TutorialUI::on_destroyed() {
    listening_.clear();
}

void TutorialUI::Hide() {
    UnlockAll();
    RemoveHint();
    stop_routine(reveal_);
    stop_routine(highlight_);
    revealing_ = false;
    highlighted_.clear();
    if (infoPanel != nullptr) {
        infoPanel->set_active(false);
    }
    if (tutoPanel != nullptr) {
        tutoPanel->set_active(false);
    }
}

void TutorialUI::OnPhase(const Tutorial::Phase& phase) {
    // The last phase's locks go with it, also when its awaited event (not a tap) advanced it:
    // else a text phase after a highlight could not be tapped through.
    UnlockAll();
    stop_routine(reveal_);
    stop_routine(highlight_);
    revealing_ = false;
    highlighted_.clear();
    if (infoPanel != nullptr) {
        infoPanel->set_active(phase.showsText());
    }
    if (phase.showsText()) {
        reveal_ = start_routine(Reveal(phase.text));
    } else {
        shown_.clear();
    }
    if (tutoPanel != nullptr) {
        tutoPanel->set_active(false);
    }
    if (phase.hasTarget()) {
        highlight_ = start_routine(Highlight(phase));
    }
}

void TutorialUI::Show(const std::string& text, std::size_t bytes) {
    shown_ = text.substr(0, bytes);
    if (tutorialText != nullptr) {
        tutorialText->set_text(shown_);
    }
}

engine::Routine TutorialUI::Reveal(std::string text) {
    revealing_ = true;
    fullText_ = text;
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        bytes += TutorialCharacterLength(text, bytes);
        Show(text, bytes);
        if (bytes < text.size()) {
            co_await engine::wait_seconds(delayCharacters);
        }
    }
    revealing_ = false;
}

engine::Routine TutorialUI::Highlight(Tutorial::Phase phase) {
    LockAllBut(phase.target, !phase.itemsCanBeDragged);
    RemoveHint();
    if (phase.delay > 0.0f) {
        co_await engine::wait_seconds(phase.delay);
    }
    engine::Node* target = node().tree().find(phase.target);
    if (target == nullptr) {
        TutorialManager* manager = TutorialManager::Instance();
        const Tutorial* running = manager != nullptr ? manager->currentTutorial() : nullptr;
        engine().log().warning("The tutorial " + std::string(running ? running->name() : "?") +
                               " at phase " + std::to_string(manager ? manager->phase() : 0) +
                               " points at \"" + phase.target +
                               "\", which the scene does not have: the tutorial ends");
        if (manager != nullptr) {
            manager->EndTutorial();
        }
        co_return;
    }
    if (tutoPanel != nullptr) {
        tutoPanel->set_active(true);
    }
    if (ArrowController* hint = ArrowController::Instance()) {
        if (phase.merge) {
            hint->CheckArrow();
        } else {
            hint->ArrowSelection(*target);
        }
    }
    PlaceCircle(*target, phase.circleScale);
    if (circle != nullptr) {
        circle->set_trigger(kEnterTrigger);
    }
    highlighted_ = phase.target;
}

void TutorialUI::PlaceCircle(const engine::Node& target, float scale) {
    auto* rect = circleScaler != nullptr ? circleScaler->get_component<engine::ui::RectTransform>()
                                         : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The target's middle on the screen: an interface element's rectangle, or a world object's
    // position through the main camera; the circle a little larger than a board cell.
    const engine::SceneTree& tree = node().tree();
    const engine::Vector2 world = ArrowController::HintPosition(target);
    const engine::ui::Vec2 middle = engine::world_to_screen(tree, world);
    const engine::ui::Vec2 edge =
        engine::world_to_screen(tree, {world.x + circleWorldSize / 2.0f, world.y});
    const float size = std::abs(edge.x - middle.x) * 2.0f * scale;
    rect->anchored_position = {middle.x - size / 2.0f, middle.y - size / 2.0f};
    rect->size_delta = {size, size};
}

void TutorialUI::Next() {
    if (revealing_) {
        stop_routine(reveal_);
        revealing_ = false;
        Show(fullText_, fullText_.size());
        return;
    }
    UnlockAll();
    if (TutorialManager* manager = TutorialManager::Instance()) {
        manager->NextPhase();
    }
}

void TutorialUI::UnlockAll() {
    // Only the buttons the tutorial locked come back: one that its own screen holds unusable (a
    // goal not reached yet, a hidden pickup) stays as that screen left it. The kept pointers are
    // only compared, never followed, so a button destroyed meanwhile is harmless.
    node().tree().for_each_node([this](engine::Node& each) {
        if (auto* button = each.get_component<engine::ui::Button>();
            button != nullptr && locked_.count(button) > 0) {
            button->set_interactable(true);
        }
        if (auto* plant = each.get_component<Item>()) {
            plant->interactable = true;
        }
    });
    locked_.clear();
}

void TutorialUI::LockAllBut(const std::string& target, bool plants) {
    node().tree().for_each_node([&](engine::Node& each) {
        const bool isTarget = each.name() == target;
        if (auto* button = each.get_component<engine::ui::Button>()) {
            if (isTarget && locked_.count(button) > 0) {
                button->set_interactable(true);
                locked_.erase(button);
            } else if (!isTarget && button->interactable()) {
                button->set_interactable(false);
                locked_.insert(button);
            }
        }
        if (auto* plant = each.get_component<Item>(); plant != nullptr && plants) {
            plant->interactable = isTarget;
        }
    });
}

void TutorialUI::RemoveHint() {
    if (ArrowController* hint = ArrowController::Instance()) {
        hint->RemoveArrow();
    }
}
