// LanguageManager: the manager asset behind every text the player reads. It picks the language
// document for the device's language on the first run, remembers the player's choice in its save
// record, looks texts up by id for every screen and announces each change of language so that
// visible texts refresh (see UpdateTextLanguage).
//
// Lookups are exact and case-sensitive and take the first text with the id; an id the document
// lacks is logged and shows as "Null". A language without a document falls back to the default
// document, and the selected language then is English whatever the default document holds.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/core/owned_state.h"
#include "game/core/singleton_asset.h"
#include "game/ui/language.h"
#include "game/ui/language_library.h"
#include "game/ui/system_language.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LanguageManager : public SingletonAsset<LanguageManager> {
    using OnAction = engine::Event<>;
    OnAction languageChanged_;

public:
    explicit LanguageManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // The player's language and whether it was already chosen once (device or options).
    struct UserData {
        int language = static_cast<int>(SystemLanguage::English);
        bool languageDetected = false;
        static constexpr std::string_view record_key() { return "LanguageManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("language", &UserData::language),
                              engine::field("languageDetected", &UserData::languageDetected)};
        }
    };

    // The loaded manager's event, raised after every ChangeLanguage, also when the language
    // stayed the same.
    static constexpr OwnedEvent<LanguageManager, &LanguageManager::languageChanged_>
        onLanguageChanged{};

    // Set when the game is assembled: the fallback document, every document, and where the
    // device's language comes from (the locale variables unless set).
    std::optional<LanguageDocument> defaultXML;
    std::vector<LanguageDocument> languagesXML;
    SystemLanguageSource systemLanguage = [] { return SystemLanguageFromEnvironment(); };

    // True once the language came from the device or from the save record.
    bool languageDetected = false;

    // Takes the documents of a loaded library and logs its warnings.
    void Assemble(const LanguageLibrary& library);

    // The text for `id` in the current language; "Null" (and an error line) when it has none.
    std::string GetText(std::string_view id);
    // Reads and applies the document of `language` (Chinese for both Chinese scripts), then
    // raises onLanguageChanged.
    void ChangeLanguage(SystemLanguage language);
    // The names of every document, in ascending order: the entries of the language selector.
    std::vector<std::string> GetLanguages() const;
    // The language now in use.
    SystemLanguage selectedLanguage() const { return _selectedLanguage; }
    // Whether the save record was applied (saves are written from then on).
    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;

private:
    void LoadData();
    void SaveData() const;
    void ApplyRecord(const UserData& data);
    const LanguageDocument* FindDocument(std::string_view name) const;
    // The document's texts; none, with an error line, when it cannot be read.
    std::optional<Language> ReadDocument(const LanguageDocument& document) const;

    std::optional<Language> _language; // empty until a document was read
    SystemLanguage _selectedLanguage = SystemLanguage::English;
    engine::Connections storeEvents_;
};
