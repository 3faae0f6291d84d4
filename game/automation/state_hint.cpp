// The `state` section of the merge hint: what it shows, where, and the idle time counted.
#include "engine/scene/node.h"
#include "game/automation/scene_board.h"
#include "game/automation/state_writers.h"
#include "game/board/arrow_controller.h"
#include "game/board/automation_board.h"

#include <string_view>

namespace {

// Being squared, it allows a distance of about 0.032 units: points 0.03 apart give 0.0009 and
// match, points 0.04 apart give 0.0016 and do not.
constexpr float kSamePlace = 1.0e-3f; // squared world units

bool SamePlace(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).squared_length() <= kSamePlace;
}

// The cell standing at `at`, or null.
nlohmann::ordered_json CellAt(const AutomationBoard* board, engine::Vector2 at) {
    // The hint keeps points, not cell ids, so the id is found again by comparing positions. A
    // missing board gives null, like a point where no cell stands.
    if (board != nullptr) {
        for (const AutomationCell& cell : board->Cells()) {
            const auto position = board->CellPosition(cell.id);
            // A cell without a position is passed over, and the first match in the board's order
            // wins.
            if (position && SamePlace(at, {position->x, position->y})) {
                return cell.id;
            }
        }
    }
    return nullptr;
}

std::string_view ActionName(ArrowController::Action action) {
    switch (action) {
    case ArrowController::Action::None:
        return "none";
    case ArrowController::Action::Merge:
        return "merge";
    case ArrowController::Action::Press:
        return "press";
    }
    return "none";
}

} // namespace

void WriteHintState(const StateContext& context, nlohmann::ordered_json& document) {
    const ArrowController* hint = ArrowController::Instance();
    if (hint == nullptr) {
        return;
    }
    nlohmann::ordered_json section = {{"action", std::string(ActionName(hint->action))},
                                      {"idle", StateFloat(hint->timePassed)}};
    // The remaining keys depend on the action: a merge has "from" and "to", a press has "target",
    // and with no action there are only "action" and "idle".
    if (hint->action == ArrowController::Action::Merge) {
        const AutomationBoard* board = SceneBoard(context.engine);
        section["from"] = CellAt(board, hint->target1);
        section["to"] = CellAt(board, hint->target2);
    } else if (hint->action == ArrowController::Action::Press) {
        const engine::Node* shop = hint->shopButton;
        // The null test must come first, as HintPosition needs a real node. The shop is named only
        // while the arrow points at its hint position; a press hint anywhere else gives a null
        // target.
        const bool atShop =
            shop != nullptr && SamePlace(hint->target1, ArrowController::HintPosition(*shop));
        section["target"] = atShop ? nlohmann::ordered_json(shop->name()) : nullptr;
    }
    document["hint"] = std::move(section);
}
