// The language manager: choosing documents, lookups, and the save record.
#include "game/ui/language_manager.h"

#include "game/core/data_manager.h"

#include <algorithm>

void LanguageManager::Assemble(const LanguageLibrary& library) {
    languagesXML = library.documents;
    defaultXML = library.default_document();
    for (const std::string& warning : library.warnings) {
        engine().log().warning(warning);
    }
}

void LanguageManager::onAwake() {
    // Texts are available before any save record is read: the device decides for now.
    languageDetected = false;
    isLoaded = false;
    _language.reset();
    ChangeLanguage(systemLanguage ? systemLanguage() : SystemLanguage::Unknown);
}

void LanguageManager::onStart() {
    if (!defaultXML) {
        engine().log().error("Falta decir que idioma es el predeterminado.");
    }
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
    }
}

std::string LanguageManager::GetText(std::string_view id) {
    if (!_language) {
        ChangeLanguage(_selectedLanguage);
    }
    if (auto text = _language->GetTextById(id)) {
        return std::move(*text);
    }
    engine().log().error("No se ha encontrado la palabra con ID: " + std::string(id));
    return "Null";
}

void LanguageManager::ChangeLanguage(SystemLanguage language) {
    if (language == SystemLanguage::ChineseSimplified ||
        language == SystemLanguage::ChineseTraditional) {
        language = SystemLanguage::Chinese;
    }
    const LanguageDocument* fallback = defaultXML ? &*defaultXML : nullptr;
    const LanguageDocument* document = FindDocument(LanguageName(language));
    if (document == nullptr) {
        engine().log().error("No existe el fichero para el lenguaje: " +
                             std::string(LanguageName(language)));
        document = fallback;
        language = SystemLanguage::English;
    }
    std::optional<Language> read = document != nullptr ? ReadDocument(*document) : std::nullopt;
    if (!read && document != fallback && fallback != nullptr) {
        // A document that cannot be read counts as missing.
        language = SystemLanguage::English;
        read = ReadDocument(*fallback);
    }
    // With nothing readable every lookup shows "Null" rather than retrying the documents.
    _language = read ? std::move(*read) : Language{};
    _selectedLanguage = language;
    languageChanged_.publish();
}

std::vector<std::string> LanguageManager::GetLanguages() const {
    std::vector<std::string> names;
    names.reserve(languagesXML.size());
    for (const LanguageDocument& document : languagesXML) {
        names.push_back(document.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const LanguageDocument* LanguageManager::FindDocument(std::string_view name) const {
    const auto found =
        std::find_if(languagesXML.begin(), languagesXML.end(),
                     [name](const LanguageDocument& document) { return document.name == name; });
    return found != languagesXML.end() ? &*found : nullptr;
}

std::optional<Language> LanguageManager::ReadDocument(const LanguageDocument& document) const {
    std::string error;
    auto language = Language::Read(document.text, document.name, error);
    if (!language) {
        engine().log().error("The language document " + document.name +
                             " cannot be read: " + error);
    }
    return language;
}

void LanguageManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void LanguageManager::ApplyRecord(const UserData& data) {
    const auto stored = SystemLanguageOfInteger(data.language);
    const std::string name =
        stored ? std::string(LanguageName(*stored)) : std::to_string(data.language);
    engine().log().info(name + " " + (data.languageDetected ? "True" : "False"));
    languageDetected = data.languageDetected;
    if (languageDetected && stored) {
        ChangeLanguage(*stored);
    } else {
        if (languageDetected) {
            engine().log().warning("The stored language " + name +
                                   " is not a language code: the device language is used");
        }
        ChangeLanguage(systemLanguage ? systemLanguage() : SystemLanguage::Unknown);
    }
    languageDetected = true;
    isLoaded = true;
}

void LanguageManager::SaveData() const {
    if (!isLoaded) {
        return; // a default record must never overwrite a stored choice
    }
    DataManager::SaveUserData(UserData{static_cast<int>(_selectedLanguage), languageDetected});
}
