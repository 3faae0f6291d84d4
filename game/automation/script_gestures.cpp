// The touch commands: `tap` and `drag`.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/automation/automation_board.h"
#include "game/automation/script_runner.h"
#include "game/automation/script_words.h"

nlohmann::ordered_json ScriptRunner::Tap(const Arguments& args) {
    const auto target = args.size() == 1 ? ParseScriptTarget(args[0]) : std::nullopt;
    if (!target) {
        return ScriptError("usage: tap NAME|cell:N|bin");
    }
    if (target->kind == ScriptTarget::Kind::Node) {
        const engine::ui::ButtonPress press =
            engine::ui::press_button(engine_.scenes(), target->name);
        if (!press) {
            return ScriptError("tap: " + press.error);
        }
        RunFrames(1);
        return {{"ok", true}, {"tapped", target->name}};
    }
    if (AutomationBoard::Instance() == nullptr) {
        return ScriptError("tap: no board in this scene");
    }
    return ScriptError("tap: no pointer input in this run");
}

nlohmann::ordered_json ScriptRunner::Drag(const Arguments& args) {
    const auto from = args.size() == 2 ? ParseScriptTarget(args[0]) : std::nullopt;
    const auto to = args.size() == 2 ? ParseScriptTarget(args[1]) : std::nullopt;
    if (!from || !to) {
        return ScriptError("usage: drag FROM TO (each cell:N, bin or a node name)");
    }
    if (AutomationBoard::Instance() == nullptr) {
        return ScriptError("drag: no board in this scene");
    }
    return ScriptError("drag: no pointer input in this run");
}
