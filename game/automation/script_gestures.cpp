// The touch commands: `tap` (a button by name, or the pointer on a board cell, the bin or a node
// with pointer handlers) and `drag` (the pointer from one of those to another).
#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/automation/scene_board.h"
#include "game/automation/script_runner.h"
#include "game/automation/script_words.h"
#include "game/board/automation_board.h"

#include <algorithm>

namespace {

// Whether a pointer event could reach the node: it carries a handler that is on.
bool HandlesPointer(const engine::Node& node) {
    return std::any_of(node.components().begin(), node.components().end(), [](const auto& c) {
        return dynamic_cast<const engine::PointerHandler*>(c.get()) != nullptr &&
               c->is_active_and_enabled();
    });
}

} // namespace

std::optional<engine::Vector2> ScriptRunner::TouchAt(const std::string& word, bool plant,
                                                     std::string& error) {
    const auto target = ParseScriptTarget(word);
    if (!target) {
        error = "\"" + word + "\" is neither cell:N, bin nor a node name";
        return std::nullopt;
    }
    if (target->kind == ScriptTarget::Kind::Node) {
        const engine::Node* node = engine_.scenes().find(target->name);
        if (node == nullptr || !HandlesPointer(*node)) {
            error = "no active node named \"" + target->name + "\" takes the pointer";
            return std::nullopt;
        }
        return engine::world_position(*node).xy();
    }
    const AutomationBoard* board = SceneBoard(engine_);
    if (board == nullptr) {
        error = "no board in this scene";
        return std::nullopt;
    }
    if (target->kind == ScriptTarget::Kind::Bin) {
        const AutomationPoint bin = board->BinPosition();
        return engine::Vector2{bin.x, bin.y};
    }
    if (!board->CellPosition(target->cell)) {
        error = "the board has no " + word;
        return std::nullopt;
    }
    const auto at = plant ? board->PlantPosition(target->cell) : board->CellPosition(target->cell);
    if (!at) {
        error = word + " holds no plant";
        return std::nullopt;
    }
    return engine::Vector2{at->x, at->y};
}

void ScriptRunner::PointerTap(engine::Vector2 at) {
    // Held for one frame, as a finger is: components that look at the pointer in their frame
    // step see it pressed.
    hooks_.pointer->press(at);
    RunFrames(1);
    hooks_.pointer->release();
    RunFrames(1);
}

ScriptRunner::Answer ScriptRunner::Tap(const Arguments& args) {
    const auto target = args.size() == 1 ? ParseScriptTarget(args[0]) : std::nullopt;
    if (!target) {
        return std::nullopt;
    }
    if (target->kind == ScriptTarget::Kind::Node) {
        const engine::ui::ButtonPress press =
            engine::ui::press_button(engine_.scenes(), target->name);
        if (press) {
            RunFrames(1);
            return nlohmann::ordered_json{{"ok", true}, {"tapped", args[0]}};
        }
        // A button that exists but cannot be used is the answer; with no button the name may
        // still be a node of the board that takes the pointer.
        if (!press.error.starts_with("no button") || !hooks_.pointer) {
            return ScriptError("tap: " + press.error);
        }
    }
    std::string error;
    const auto at = TouchAt(args[0], false, error);
    if (!at && target->kind == ScriptTarget::Kind::Node) {
        return ScriptError("tap: no button named \"" + target->name +
                           "\", and no active node of that name takes the pointer");
    }
    if (!at) {
        return ScriptError("tap: " + error);
    }
    if (!hooks_.pointer) {
        return ScriptError("tap: no pointer input in this run");
    }
    PointerTap(*at);
    return nlohmann::ordered_json{{"ok", true}, {"tapped", args[0]}};
}

ScriptRunner::Answer ScriptRunner::Drag(const Arguments& args) {
    if (args.size() != 2) {
        return std::nullopt;
    }
    std::string error;
    const auto from = TouchAt(args[0], true, error);
    const auto to = from ? TouchAt(args[1], false, error) : std::nullopt;
    if (!from || !to) {
        return ScriptError("drag: " + error);
    }
    if (!hooks_.pointer) {
        return ScriptError("drag: no pointer input in this run");
    }
    const std::uint64_t before = engine_.time().frame;
    hooks_.pointer->press(*from);
    RunFrames(1);
    for (int step = 1; step <= kDragSteps; ++step) {
        const float share = static_cast<float>(step) / kDragSteps;
        hooks_.pointer->move(*from + (*to - *from) * share);
        RunFrames(1);
    }
    RunFrames(1);
    hooks_.pointer->release();
    RunFrames(1);
    return nlohmann::ordered_json{{"ok", true}, {"frames", engine_.time().frame - before}};
}
