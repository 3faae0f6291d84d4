// The commands that fill the interface's input fields, move its sliders and scroll its lists, as a
// player does.
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/automation/script_runner.h"
#include "game/automation/script_words.h"

#include <string>

namespace {

// The component T on the first active node named `name`, or none.
template <typename T> T* FindScriptWidget(engine::SceneTree& scenes, const std::string& name) {
    engine::Node* node = scenes.find(name);
    return node != nullptr ? node->get_component<T>() : nullptr;
}

} // namespace

ScriptRunner::Answer ScriptRunner::Type(const Arguments& args) {
    if (args.empty() || args.size() > 2) {
        return std::nullopt;
    }
    auto* field = FindScriptWidget<engine::ui::InputField>(engine_.scenes(), args[0]);
    if (field == nullptr) {
        return ScriptError("type: no active input field named \"" + args[0] + "\"");
    }
    if (!field->interactable()) {
        return ScriptError("type: the input field \"" + args[0] + "\" is not interactable");
    }
    const std::string text = args.size() == 2 ? args[1] : std::string();
    // The player clears the field, types and leaves it.
    field->set_text("");
    field->type(text);
    field->end_edit();
    RunFrames(1);
    return nlohmann::ordered_json{{"ok", true}, {"text", field->text()}};
}

ScriptRunner::Answer ScriptRunner::Slide(const Arguments& args) {
    const auto value = args.size() == 2 ? ParseScriptNumber(args[1]) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    auto* slider = FindScriptWidget<engine::ui::Slider>(engine_.scenes(), args[0]);
    if (slider == nullptr) {
        return ScriptError("slide: no active slider named \"" + args[0] + "\"");
    }
    if (!slider->interactable()) {
        return ScriptError("slide: the slider \"" + args[0] + "\" is not interactable");
    }
    slider->set_value(static_cast<float>(*value));
    RunFrames(1);
    return nlohmann::ordered_json{{"ok", true}, {"value", slider->value()}};
}

ScriptRunner::Answer ScriptRunner::Scroll(const Arguments& args) {
    const auto share = args.size() == 2 ? ParseScriptNumber(args[1]) : std::nullopt;
    if (!share) {
        return std::nullopt;
    }
    auto* list = FindScriptWidget<engine::ui::ScrollView>(engine_.scenes(), args[0]);
    if (list == nullptr) {
        return ScriptError("scroll: no active list named \"" + args[0] + "\"");
    }
    // The list keeps its position as the share of the content still below the top of the view
    // (1 at the top); a script says how far down it wants to be, as a player sees it.
    list->set_position(1.0f - static_cast<float>(*share));
    RunFrames(1); // the rows that came into view are laid out and shown
    return nlohmann::ordered_json{
        {"ok", true}, {"share", list->scrollable_height() > 0.0f ? 1.0f - list->position() : 0.0f}};
}
