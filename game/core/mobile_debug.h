// The on-screen log console: a scrolling list of numbered, coloured lines that the backend
// client writes its results and errors to, so a developer can follow backend traffic on the
// device. Every call does nothing until a console has been set up (a build may carry none): a
// console with its container and line template, created active, takes the lines until it goes.
//
// Lines read "N. message" (N counts the lines already there, from 0); the diagnostics variants
// also name the calling method: "N. (Method) message". Plain lines are white, warnings yellow,
// errors red.
#pragma once

#include "engine/core/call_site.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <string>
#include <string_view>

class BackendClient;

class MobileDebug : public engine::Component {
public:
    ~MobileDebug() override;

    // The container of the lines, the console's scrolling view and the template of one line
    // (a node with an `engine::ui::Text`); set when the console is assembled.
    engine::Node* debugContent = nullptr;
    engine::Node* scrollView = nullptr;
    const engine::Template* textTemplate = nullptr;
    bool isActive = true;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // As above, naming the method at stack depth `frame`: 0 is the logging call itself, 1 (and,
    // as the nearest known frame, any deeper one) the method that called it (a lambda is named
    // "operator()").
    static void LogDiagnostics(std::string_view message, int frame = 1,
                               engine::CallSite caller = engine::CallSite::current());
    static void LogWarningDiagnostics(std::string_view message, int frame = 1,
                                      engine::CallSite caller = engine::CallSite::current());
    static void LogErrorDiagnostics(std::string_view message, int frame = 1,
                                    engine::CallSite caller = engine::CallSite::current());
    // Removes every line.
    static void ClearConsole();
    // Shows the lines the backend facade writes for a developer, for as long as the connection
    // is kept.
    static engine::Connection ShowBackendLines(BackendClient& client);

    // Console buttons: show or hide the scrolling view; remove every line.
    void EnableOrDisable();
    void Clear();

    // Whether a console is set up, so that log calls add lines.
    static bool canCreate() { return console_ != nullptr; }
    // The bare name of a function as the compiler spells it ("void A::B(int)" gives "B").
    static std::string MethodName(std::string_view function);

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    static void AddLine(std::string_view text, engine::Color color);
    static std::string DiagnosticsText(std::string_view message, int frame, const char* self,
                                       const engine::CallSite& caller);
    void Release();

    // The console set up now: the one the static calls write to.
    static inline MobileDebug* console_ = nullptr;
};
