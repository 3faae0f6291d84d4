// The merge hint: idle counting, the choice of hint, its two animations and its removal.
#include "game/board/arrow_controller.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/camera_view.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/economy/gold_manager.h"
#include "game/economy/offline_panel_ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// A missing controller counts as no open panel, so it does not hold the hint back.
bool SomePanelOpen(engine::Engine& engine) {
    const MenuButtonsController* panels = MenuButtonsController::Required(engine);
    return panels != nullptr && panels->isSomePanelOpened();
}

// Whether the shown gold pays the list price of the plant the shop button sells.
bool ShopPlantAffordable(engine::Engine& engine, const GameManager* board) {
    const GoldManager* gold = GoldManager::Required(engine);
    // Without a board, a plant on sale or a gold manager, the answer is no. Exactly enough gold is
    // enough: 100 gold pays a price of 100.
    const ItemsManager::Item* sold = board != nullptr ? board->GetBuyItem() : nullptr;
    return sold != nullptr && gold != nullptr &&
           gold->coinAmount(CoinType::Gold) >= sold->goldPrice;
}

// The unlocked cells holding a plant, highest level first; equal levels keep their cell order.
std::vector<Holder*> PlantedCellsByLevel(const GameManager* board) {
    std::vector<Holder*> planted;
    if (board != nullptr) {
        for (Holder* cell : board->holders) {
            if (cell != nullptr && cell->isUnlocked() && cell->hasItem()) {
                planted.push_back(cell);
            }
        }
    }
    // Sorting puts equal levels side by side, which CheckArrow relies on to find a pair by
    // comparing neighbours. Levels 3, 1, 3, 2 become 3, 3, 2, 1.
    std::stable_sort(planted.begin(), planted.end(), [](const Holder* a, const Holder* b) {
        return a->itemLevel() > b->itemLevel();
    });
    return planted;
}

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).squared_length();
}

} // namespace

void ArrowController::on_started() {
    // Only the controller in use subscribes; a second one would otherwise react to the same
    // events.
    if (!IsInstance()) {
        return;
    }
    // The arrow is hidden only if no hint has begun yet, so one already showing is kept.
    if (action == Action::None && arrow != nullptr) {
        arrow->set_active(false);
    }
    // Each event counts as player activity. With no hint showing, RemoveArrow still restarts the
    // idle count.
    const auto remove = [this] { RemoveArrow(); };
    if (board != nullptr) {
        listening_ += board->itemMoved.connect(remove);
    }
    if (shopButton != nullptr) {
        if (auto* button = shopButton->get_component<engine::ui::Button>()) {
            listening_ += button->on_click.connect(remove);
        }
    }
    listening_ += MenuButtonsController::onMenuOpened.connect(remove);
    listening_ += OfflinePanelUI::onPanelOpened.connect(remove);
}

void ArrowController::on_unregistered() {
    // The handlers capture this, so the connections must not outlive the controller.
    listening_.clear();
}

bool ArrowController::Idle() const {
    return action == Action::None && !TutorialManager::AnyRunning() && !SomePanelOpen(engine()) &&
           !OfflinePanelUI::opened;
}

void ArrowController::on_frame(double dt) {
    // The count pauses here without being reset: 3 seconds gathered before a panel opens would
    // still count after it closes, were it not for the events that call RemoveArrow.
    if (!Idle()) {
        return;
    }
    timePassed += static_cast<float>(dt);
    if (timePassed >= waitTime) {
        CheckArrow();
        // Reset even when no hint was found, so the board is searched once per waitTime and not on
        // every frame.
        timePassed = 0.0f;
    }
}

void ArrowController::CheckArrow() {
    const std::vector<Holder*> planted = PlantedCellsByLevel(board);
    // The first equal pair is the highest-level one. For levels 3, 3, 2, 2 it is the two 3s, and
    // the arrow goes from the later cell to the earlier. The shop button is tried only when no
    // pair exists.
    for (std::size_t i = 1; i < planted.size(); ++i) {
        if (planted[i]->itemLevel() == planted[i - 1]->itemLevel()) {
            ArrowSelection(planted[i]->item->node(), planted[i - 1]->item->node());
            return;
        }
    }
    if (shopButton != nullptr && ShopPlantAffordable(engine(), board)) {
        ArrowSelection(*shopButton);
    }
}

void ArrowController::ArrowSelection(const engine::Node& obj1, const engine::Node& obj2) {
    // Both targets are set before the routine is made, since it reads them from the members. They
    // are positions taken now and do not follow the nodes.
    target1 = HintPosition(obj1);
    target2 = HintPosition(obj2);
    ShowArrow(Action::Merge, MergeHint());
}

void ArrowController::ArrowSelection(const engine::Node& obj) {
    target1 = HintPosition(obj);
    ShowArrow(Action::Press, PressHint());
}

void ArrowController::RemoveArrow() {
    // Returning to None is what lets Idle hold again, and zeroing the count means a full waitTime
    // must pass before the next hint.
    action = Action::None;
    timePassed = 0.0f;
    if (arrow != nullptr) {
        arrow->set_active(false);
    }
    stop_routine(co_action);
    co_action = {};
}

engine::Vector2 ArrowController::HintPosition(const engine::Node& object) {
    // A UI element is laid out in screen space, so its centre is converted to world space, where
    // the arrow moves. With x 100 and width 40 the centre is at 120.
    if (const auto* rect = object.get_component<engine::ui::RectTransform>()) {
        const engine::ui::Rect screen = rect->screen_rect();
        return engine::screen_to_world(
            object.tree(), {screen.x + screen.width / 2.0f, screen.y + screen.height / 2.0f});
    }
    return engine::world_position(object).xy();
}

void ArrowController::ShowArrow(Action shown, engine::Routine animation) {
    // A new hint replaces the one shown: its animation, and any trigger it left pending.
    stop_routine(co_action);
    action = shown;
    if (arrow != nullptr) {
        arrow->set_active(true);
    }
    if (arrowAnimator != nullptr) {
        arrowAnimator->restart();
    }
    // The handle is kept so that RemoveArrow or the next hint can stop the routine.
    co_action = start_routine(std::move(animation));
}

engine::Routine ArrowController::PressHint() {
    // The routine ends after the idle trigger, but action stays Press, so the arrow remains and no
    // new hint is sought until RemoveArrow.
    PlaceArrow(target1);
    Fire(kEnterTrigger);
    co_await engine::wait_seconds(startWaitTime);
    Fire(kIdleTrigger);
}

engine::Routine ArrowController::MergeHint() {
    // Repeats until the routine is stopped from outside; each round starts by putting the arrow
    // back on the first plant.
    while (true) {
        PlaceArrow(target1);
        Fire(kEnterTrigger);
        co_await engine::wait_seconds(startWaitTime);
        // The frame time is read anew for each step, so the speed does not depend on the frame
        // rate.
        while (!GlideToward(target2, lerpSpeed * static_cast<float>(engine().time().delta))) {
            co_await engine::next_frame();
        }
        co_await engine::wait_seconds(endWaitTime);
        Fire(kOutTrigger);
        co_await engine::wait_seconds(endWaitTime);
    }
}

void ArrowController::PlaceArrow(engine::Vector2 at) {
    if (arrow == nullptr) {
        return;
    }
    // Only x and y change; the arrow keeps its own depth, and so its place in the drawing order.
    const engine::Vector3 now = engine::world_position(*arrow);
    engine::set_world_position(*arrow, {at.x, at.y, now.depth});
}

bool ArrowController::GlideToward(engine::Vector2 to, float step) {
    if (arrow == nullptr) {
        // Reporting arrival without an arrow lets MergeHint leave its glide loop.
        return true;
    }
    const engine::Vector3 now = engine::world_position(*arrow);
    const engine::Vector2 from = now.xy();
    if (SquaredDistance(from, to) <= kArrivedSquaredDistance) {
        return true;
    }
    const engine::Vector2 gap = to - from;
    const float distance = gap.length();
    // A step that would reach or pass the target lands exactly on it. Otherwise the arrow covers
    // step units: with a gap of 10 and a step of 2 it moves a fifth of the way. Arrival is
    // reported by the next call, not by the one that lands.
    const engine::Vector2 next = step >= distance ? to : from + gap * (step / distance);
    engine::set_world_position(*arrow, {next.x, next.y, now.depth});
    return false;
}

void ArrowController::Fire(std::string_view trigger) {
    if (arrowAnimator != nullptr) {
        arrowAnimator->set_trigger(trigger);
    }
}
