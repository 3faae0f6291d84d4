// The on-screen log console.
#include "game/core/mobile_debug.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/backend/backend_client.h"

// Writes log lines as nodes under the container of one current console. on_created makes a console
// current, the static log calls all end in AddLine, which works on that console, and Release
// clears the pointer when the console goes. Without a current console, log calls return with no
// effect, so callers need no check of their own.
MobileDebug::~MobileDebug() {
    Release();
}

void MobileDebug::on_created() {
    // A console missing its container or template never becomes current, which lets AddLine and
    // ClearConsole use both without testing them. A later console that qualifies replaces the
    // earlier one.
    if (node().active_in_hierarchy() && debugContent != nullptr && textTemplate != nullptr) {
        console_ = this;
    }
    // Reached with no current console at all, so the view would stay empty and is hidden.
    if (console_ == nullptr && scrollView != nullptr) {
        scrollView->set_active(false);
        isActive = false;
    }
}

// The lines go with the console that took them: a log call after that must not reach a
// destroyed node.
void MobileDebug::on_destroyed() {
    Release();
}

void MobileDebug::Release() {
    // Only the current console clears the pointer, so an older one going away does not cut off its
    // replacement. This also makes it harmless that both on_destroyed and the destructor call it.
    if (console_ == this) {
        console_ = nullptr;
    }
}

void MobileDebug::AddLine(std::string_view message, engine::Color color) {
    if (console_ == nullptr) {
        return;
    }
    engine::Node& content = *console_->debugContent;
    std::size_t lines = 0;
    for (const auto& child : content.children()) {
        // Destroyed lines can still be among the children for a while. Skipping them makes
        // numbering restart at 0 right after ClearConsole.
        if (!child->is_destroy_pending()) {
            ++lines;
        }
    }
    // Added after the count, so the new line does not count itself: with three lines present it is
    // numbered 3.
    engine::Node& line = engine::instantiate(*console_->textTemplate, content);
    if (auto* text = line.get_component_in_children<engine::ui::Text>()) {
        text->set_text(std::to_string(lines) + ". " + std::string(message));
        text->set_color(color);
    }
}

void MobileDebug::Log(std::string_view message) {
    AddLine(message, engine::Color::white());
}

void MobileDebug::LogWarning(std::string_view message) {
    AddLine(message, engine::Color::yellow());
}

void MobileDebug::LogError(std::string_view message) {
    AddLine(message, engine::Color::red());
}

std::string MobileDebug::MethodName(std::string_view function) {
    // The parameters are cut off first, since their types may hold spaces and scopes of their own.
    // "static int A::B::run(std::string s)" becomes "static int A::B::run", then "A::B::run", then
    // "run". Text without a parenthesis is kept whole.
    std::string_view name = function.substr(0, function.find('('));
    if (const auto space = name.rfind(' '); space != std::string_view::npos) {
        name.remove_prefix(space + 1);
    }
    if (const auto scope = name.rfind("::"); scope != std::string_view::npos) {
        name.remove_prefix(scope + 2);
    }
    return std::string(name);
}

std::string MobileDebug::DiagnosticsText(std::string_view message, int frame, const char* self,
                                         const engine::CallSite& caller) {
    // The call site describes only the caller, so the logging method passes its own name for frame
    // 0 or below.
    const std::string method = frame <= 0 ? std::string(self) : MethodName(caller.function);
    return "(" + method + ") " + std::string(message);
}

void MobileDebug::LogDiagnostics(std::string_view message, int frame, engine::CallSite caller) {
    // AddLine would drop the line anyway; testing here saves building the text when there is no
    // console.
    if (canCreate()) {
        Log(DiagnosticsText(message, frame, "LogDiagnostics", caller));
    }
}

void MobileDebug::LogWarningDiagnostics(std::string_view message, int frame,
                                        engine::CallSite caller) {
    if (canCreate()) {
        LogWarning(DiagnosticsText(message, frame, "LogWarningDiagnostics", caller));
    }
}

void MobileDebug::LogErrorDiagnostics(std::string_view message, int frame,
                                      engine::CallSite caller) {
    if (canCreate()) {
        LogError(DiagnosticsText(message, frame, "LogErrorDiagnostics", caller));
    }
}

void MobileDebug::ClearConsole() {
    if (console_ == nullptr) {
        return;
    }
    for (const auto& child : console_->debugContent->children()) {
        child->destroy();
    }
}

void MobileDebug::EnableOrDisable() {
    if (canCreate() && scrollView != nullptr) {
        // Flips the view's own switch, not its state in the hierarchy, so the button works the
        // same under an inactive parent. isActive is then read back from the node.
        scrollView->set_active(!scrollView->active_self());
        isActive = scrollView->active_self();
    }
}

void MobileDebug::Clear() {
    ClearConsole();
}

engine::Connection MobileDebug::ShowBackendLines(BackendClient& client) {
    // The handler captures nothing and looks up the current console for each line, so the
    // connection may outlast a console; lines that arrive without one are dropped.
    return client.onConsoleLine.connect([](std::string_view line, bool error) {
        if (error) {
            LogError(line);
        } else {
            Log(line);
        }
    });
}
