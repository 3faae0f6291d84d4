// Texts that follow the language.
#include "game/ui/update_text_language.h"

#include "engine/scene/node.h"
#include "game/ui/language_manager.h"

// Subscribes to language changes, finds the text component and writes the first text, in that
// order. The handler captures `this`, so on_destroyed must disconnect it before the component is
// gone.
void UpdateTextLanguage::on_started() {
    languageChanged_ = LanguageManager::onLanguageChanged.connect([this] { Refresh(); });
    text = node().get_component<engine::ui::Text>();
    Refresh();
}

void UpdateTextLanguage::on_destroyed() {
    languageChanged_.disconnect();
}

void UpdateTextLanguage::Refresh() {
    LanguageManager* languages = LanguageManager::Required(engine());
    if (text == nullptr || languages == nullptr) {
        return;
    }
    text->set_text(preText + languages->GetText(textId) + postText);
}
