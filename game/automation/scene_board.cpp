// Finding the scene's board.
#include "game/automation/scene_board.h"

#include "engine/engine.h"
#include "engine/scene/scene_tree.h"
#include "game/board/automation_board.h"

#include <vector>

// Searches afresh on each call and keeps no pointer, so the answer follows scene changes; the
// first match wins.
AutomationBoard* SceneBoard(engine::Engine& engine) {
    const std::vector<AutomationBoard*> boards = engine.scenes().find_components<AutomationBoard>();
    return boards.empty() ? nullptr : boards.front();
}
