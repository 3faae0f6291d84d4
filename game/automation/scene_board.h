// The board the runner's board commands and the `state` document read: the scene's one
// AutomationBoard, found among its live components (the board controller of the Game scene).
#pragma once

namespace engine {
class Engine;
}
class AutomationBoard;

// The board of the loaded scenes, or none.
AutomationBoard* SceneBoard(engine::Engine& engine);
