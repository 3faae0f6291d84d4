// Scene components that fill the text component of their own object from a text id, as
// preText + LanguageManager::GetText(textId) + postText, once when they start and again on every
// change of language. They stay subscribed while their object is hidden, so a hidden panel is
// already current when it is shown.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

#include <string>

class UpdateTextLanguage : public engine::Component {
public:
    // Set when the screen is assembled.
    std::string textId;
    std::string preText;
    std::string postText;

    // The text component of the same object, found when the component starts.
    engine::ui::Text* text = nullptr;

    // Writes the looked-up text; nothing without a text component or a language manager.
    void Refresh();

protected:
    void on_started() override;
    void on_destroyed() override;

private:
    engine::Connection languageChanged_;
};

// The same behaviour under the second name that screens are assembled with.
class UpdateTextAlwaysLanguage final : public UpdateTextLanguage {};
