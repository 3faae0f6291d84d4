// The `state` section of the board: every cell, and the special boxes waiting for room.
#include "game/automation/scene_board.h"
#include "game/automation/state_writers.h"
#include "game/board/automation_board.h"

namespace {

std::string_view BoxTypeName(AutomationBoxType type) {
    switch (type) {
    case AutomationBoxType::Normal:
        return "normal";
    case AutomationBoxType::Bought:
        return "bought";
    case AutomationBoxType::Special:
        return "special";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new box type has no name here.
    return "normal";
}

} // namespace

void WriteBoardState(const StateContext& context, nlohmann::ordered_json& document) {
    const AutomationBoard* board = SceneBoard(context.engine);
    // Without a board the key is absent, which differs from a board with an empty list of cells.
    if (board == nullptr) {
        return;
    }
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const AutomationCell& cell : board->Cells()) {
        // Stays JSON null while boxLevel is 0, so every cell carries the same keys. The plant
        // below follows the same rule: level 3 is written as 3, level 0 as null.
        nlohmann::ordered_json box;
        if (cell.boxLevel > 0) {
            box = {{"level", cell.boxLevel}, {"type", std::string(BoxTypeName(cell.boxType))}};
        }
        cells.push_back({{"id", cell.id},
                         {"unlocked", cell.unlocked},
                         {"plant", cell.plantLevel > 0 ? nlohmann::ordered_json(cell.plantLevel)
                                                       : nlohmann::ordered_json()},
                         {"box", std::move(box)}});
    }
    // The cells are moved into the document, so they must not be used after this.
    document["board"] = {{"cells", std::move(cells)},
                         {"waitingSpecialBoxes", board->WaitingSpecialBoxes()}};
}
