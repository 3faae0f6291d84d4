// The `state` section of the options: the volumes, the language and the last rename's result.
#include "game/automation/state_writers.h"
#include "game/ui/language_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/system_language.h"

// Copies the options manager's values into the document, and writes nothing when that manager does
// not exist. The empty string that stands for no rename result is written as null.
void WriteOptionsState(const StateContext& /*context*/, nlohmann::ordered_json& document) {
    const OptionsManager* options = OptionsManager::Instance();
    if (options == nullptr) {
        return;
    }
    // The language comes from a separate manager; if that one is missing, only "language" turns
    // null and the volumes are still written.
    const LanguageManager* languages = LanguageManager::Instance();
    document["options"] = {
        {"music", options->musicValue},
        {"effects", options->fxValue},
        {"language", languages != nullptr
                         ? nlohmann::ordered_json(LanguageName(languages->selectedLanguage()))
                         : nlohmann::ordered_json()},
        {"lastRename", options->lastRenameResult.empty()
                           ? nlohmann::ordered_json()
                           : nlohmann::ordered_json(options->lastRenameResult)},
    };
}
