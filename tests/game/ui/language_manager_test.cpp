// The language manager: choosing the document (the Chinese mapping, the fallback to the default
// document), lookups with "Null", the change event, the first-run and stored-language rules of
// its save record, and the log lines.
#include "game/ui/language_manager.h"

#include "game/core/data_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::LogLevel;
using testing_support::LogLine;

// "Tagged" carries the document's name, so a lookup also shows which document is in use. Its value
// uses the stored marks that GetText has to replace.
LanguageDocument document(const std::string& name, const std::string& hello) {
    return {name, "<Language><Texts>"
                  "<Text Id=\"Hello\" Value=\"" +
                      hello +
                      "\"/>"
                      "<Text Id=\"Tagged\" Value=\"$b€" +
                      name +
                      "$/b€@\"/>"
                      "</Texts></Language>"};
}

const LanguageDocument kEnglish = document("English", "Hello");
const LanguageDocument kSpanish = document("Spanish", "Hola");
const LanguageDocument kFrench = document("French", "Bonjour");
const LanguageDocument kGerman = document("German", "Hallo");
const LanguageDocument kChinese = document("Chinese", "Ni hao");

// One run of the game: the save-data store and the language manager, as the boot creates them.
struct GameRun {
    std::unique_ptr<DataManager> data;
    std::unique_ptr<LanguageManager> languages;
};

// `device`, `documents` and `fallback` are the settings boot() hands to the manager, so a test
// changes them before it boots. Calling boot() again stands for the next start of the game, with
// nothing carried over but what the test passes to load().
struct LanguageManagerTest : ::testing::Test {
    testing_support::TestEngine t;
    SystemLanguage device = SystemLanguage::English;
    std::vector<LanguageDocument> documents{kEnglish, kSpanish, kFrench, kGerman};
    std::optional<LanguageDocument> fallback = kEnglish;
    int changes = 0;
    engine::Connection counting;
    GameRun run;

    // Creates and starts the managers of a new run, as the boot object does.
    LanguageManager& boot() {
        // Destroys the previous run's managers first. Assigning the new ones directly would
        // construct each while its predecessor was still alive.
        run = {};
        run.data = std::make_unique<DataManager>(t.engine);
        run.languages = std::make_unique<LanguageManager>(t.engine);
        // Connected before onAwake, so a language applied during start-up is counted too.
        counting = LanguageManager::onLanguageChanged.connect([this] { ++changes; });
        run.languages->languagesXML = documents;
        run.languages->defaultXML = fallback;
        // Reads `device` at the time of the call, not at boot.
        run.languages->systemLanguage = [this] { return device; };
        // Both managers awake before either of them starts.
        run.data->onAwake();
        run.languages->onAwake();
        run.data->onStart();
        run.languages->onStart();
        return *run.languages;
    }
    // The store hands over the player records: `stored` is the text of the language record.
    void load(const std::optional<std::string>& stored) {
        // Starting from an empty map makes load(std::nullopt) mean that no language record is
        // stored, even when an earlier load had put one in.
        run.data->userDatasLoaded.clear();
        if (stored) {
            run.data->userDatasLoaded[engine::record_key<LanguageManager::UserData>()] = *stored;
        }
        // The records must be in place before this, since publishing is what makes the manager
        // take its record.
        run.data->onLoadUserData.publish();
    }
    // One complete save; the language record's text, or none when it was not written.
    std::optional<std::string> save() {
        run.data->canSave = true;
        DataManager::SaveAllUserData();
        // The saved texts are searched by record key, so the result is exactly what load() can be
        // given in a later run.
        for (const auto& [key, json] : run.data->userDatasToSave) {
            if (key == engine::record_key<LanguageManager::UserData>()) {
                return json;
            }
        }
        // No entry under the language key means that the manager had nothing to save.
        return std::nullopt;
    }
    LanguageManager& languages() { return *run.languages; }
};

TEST_F(LanguageManagerTest, AtCreationTheDeviceLanguageIsAppliedBeforeAnyRecord) {
    device = SystemLanguage::French;
    LanguageManager& manager = boot();
    // The device's language is already in use, but only for the time being: languageDetected and
    // IsLoaded stay false until the store has handed over a record.
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::French);
    EXPECT_EQ(manager.GetText("Hello"), "Bonjour");
    EXPECT_FALSE(manager.languageDetected);
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(t.log.lines().empty());
}

TEST_F(LanguageManagerTest, GetTextReplacesTheMarksAndShowsNullForAMissingId) {
    LanguageManager& manager = boot();
    // The stored value is "$b€English$/b€@": "$" becomes "<", "€" becomes ">" and "@" becomes a
    // line break.
    EXPECT_EQ(manager.GetText("Tagged"), "<b>English</b>\n");
    // Ids are case-sensitive, so "hello" does not find "Hello".
    EXPECT_EQ(manager.GetText("hello"), "Null");
    EXPECT_EQ(manager.GetText("Missing"), "Null");
    EXPECT_EQ(t.log.lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error, "No se ha encontrado la palabra con ID: hello"},
                  {LogLevel::Error, "No se ha encontrado la palabra con ID: Missing"}}));
}

TEST_F(LanguageManagerTest, BothChineseScriptsUseTheChineseDocument) {
    // Must come before boot(), which hands the list over.
    documents.push_back(kChinese);
    device = SystemLanguage::ChineseTraditional;
    LanguageManager& manager = boot();
    // The selected code itself changes to Chinese, not just the document behind it.
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::Chinese);
    EXPECT_EQ(manager.GetText("Hello"), "Ni hao");
    manager.ChangeLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::Chinese);
    EXPECT_TRUE(t.log.lines().empty());
}

TEST_F(LanguageManagerTest, WithoutADocumentTheDefaultIsShownAndTheCodeIsEnglish) {
    // The default document need not be English: the code becomes English all the same.
    fallback = kSpanish;
    device = SystemLanguage::ChineseTraditional;
    LanguageManager& manager = boot();
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager.GetText("Hello"), "Hola");
    manager.ChangeLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::English);
    // Falling back counts as a change: once during boot and once for Japanese. The first log line
    // names Chinese and not ChineseTraditional, because the mapping comes before the search for a
    // document.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(t.log.lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error, "No existe el fichero para el lenguaje: Chinese"},
                  {LogLevel::Error, "No existe el fichero para el lenguaje: Japanese"}}));
}

TEST_F(LanguageManagerTest, DocumentNamesMatchExactly) {
    // The only Spanish document is spelled in lower case, so asking for Spanish finds none and the
    // default is used.
    documents = {kEnglish, document("spanish", "hola")};
    LanguageManager& manager = boot();
    manager.ChangeLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::English);
    EXPECT_TRUE(t.log.contains("No existe el fichero para el lenguaje: Spanish"));
}

TEST_F(LanguageManagerTest, EveryChangeIsAnnouncedAlsoToTheSameLanguage) {
    LanguageManager& manager = boot();
    // Boot has already announced one change, so the count starts afresh here.
    changes = 0;
    manager.ChangeLanguage(SystemLanguage::English);
    manager.ChangeLanguage(SystemLanguage::English);
    manager.ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(manager.GetText("Hello"), "Hallo");
}

TEST_F(LanguageManagerTest, ALookupBeforeAnyDocumentReadsTheSelectedOne) {
    LanguageManager manager(t.engine); // never awoken: nothing read yet
    counting = LanguageManager::onLanguageChanged.connect([this] { ++changes; });
    manager.languagesXML = documents;
    manager.defaultXML = fallback;
    // The first lookup reads the document for the code a new manager starts with, and that reading
    // announces a change like any other.
    EXPECT_EQ(manager.GetText("Hello"), "Hello");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager.GetText("Hello"), "Hello"); // read once, kept
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageManagerTest, GetLanguagesListsTheDocumentNamesInAscendingOrder) {
    documents = {kSpanish, kEnglish, kGerman, kChinese};
    // The documents are handed over unsorted, so the ascending order comes from GetLanguages.
    EXPECT_EQ(boot().GetLanguages(),
              (std::vector<std::string>{"Chinese", "English", "German", "Spanish"}));
}

TEST_F(LanguageManagerTest, AMissingDefaultIsReportedAtStartAndLookupsShowNull) {
    fallback.reset();
    device = SystemLanguage::Italian;
    LanguageManager& manager = boot();
    // The code still becomes English, but the English document in the list does not stand in for
    // the missing default, so the lookup gives "Null".
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager.GetText("Hello"), "Null");
    EXPECT_EQ(
        t.log.lines(),
        (std::vector<LogLine>{{LogLevel::Error, "No existe el fichero para el lenguaje: Italian"},
                              {LogLevel::Error, "Falta decir que idioma es el predeterminado."},
                              {LogLevel::Error, "No se ha encontrado la palabra con ID: Hello"}}));
    manager.ChangeLanguage(SystemLanguage::German); // documents that exist still work
    EXPECT_EQ(manager.GetText("Hello"), "Hallo");
}

TEST_F(LanguageManagerTest, AnUnreadableDocumentFallsBackToTheDefault) {
    // The document is found by its name but its text lacks the Value attribute, so the failure
    // comes while reading it. The result is the same fallback as for a missing document, with a
    // message that gives the reason.
    documents.push_back({"Italian", "<Language><Texts><Text Id=\"Hello\"/></Texts></Language>"});
    LanguageManager& manager = boot();
    manager.ChangeLanguage(SystemLanguage::Italian);
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager.GetText("Hello"), "Hello");
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              std::vector<std::string>{"The language document Italian cannot be read: "
                                       "Italian:1: Text: missing attribute Value"});
}

TEST_F(LanguageManagerTest, AssembleTakesTheLibraryAndLogsItsWarnings) {
    // The 0 is the index of the default document, which makes kEnglish the manager's defaultXML.
    LanguageLibrary library{{kEnglish, kSpanish}, 0, {"French.xml: a warning"}};
    LanguageManager manager(t.engine);
    manager.Assemble(library);
    EXPECT_EQ(manager.GetLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    ASSERT_TRUE(manager.defaultXML.has_value());
    EXPECT_EQ(manager.defaultXML->name, "English");
    EXPECT_EQ(t.log.lines(), (std::vector<LogLine>{{LogLevel::Warning, "French.xml: a warning"}}));
}

TEST_F(LanguageManagerTest, OnTheFirstRunTheDeviceDecidesAndTheNextSaveStoresIt) {
    device = SystemLanguage::Spanish;
    LanguageManager& manager = boot();
    // Until a record has been applied the manager saves none, so the provisional device language
    // cannot overwrite a choice stored earlier.
    EXPECT_EQ(save(), std::nullopt); // nothing before the record was applied
    t.log.clear();
    load(std::nullopt); // no stored record: a new one is handed over
    // Logs the new record as handed over, with its defaults of English and not detected, before
    // the device's language replaces them.
    EXPECT_EQ(t.log.texts(LogLevel::Info), std::vector<std::string>{"English False"});
    EXPECT_EQ(manager.selectedLanguage(), SystemLanguage::Spanish);
    EXPECT_TRUE(manager.languageDetected);
    EXPECT_TRUE(manager.IsLoaded());
    // 34 is the code for Spanish. With languageDetected now true, later runs keep the stored
    // language.
    EXPECT_EQ(save(), R"({"language":34,"languageDetected":true})");
}

TEST_F(LanguageManagerTest, AStoredChoiceWinsOverTheDeviceOnLaterRuns) {
    device = SystemLanguage::Spanish;
    boot();
    load(std::nullopt);
    // This text is all that passes from one run to the next, since boot() creates new managers.
    const auto first_run = save();

    // A different device language shows that the stored Spanish decides, not the device.
    device = SystemLanguage::French;
    boot();
    load(first_run);
    EXPECT_TRUE(t.log.contains("Spanish True"));
    EXPECT_EQ(languages().selectedLanguage(), SystemLanguage::Spanish);
    languages().ChangeLanguage(SystemLanguage::German); // the player picks in the options
    const auto second_run = save();
    EXPECT_EQ(second_run, R"({"language":15,"languageDetected":true})");

    boot();
    load(second_run);
    EXPECT_EQ(languages().selectedLanguage(), SystemLanguage::German);
    EXPECT_EQ(languages().GetText("Hello"), "Hallo");
}

TEST_F(LanguageManagerTest, AStoredLanguageNotYetDetectedLeavesTheDeviceInCharge) {
    device = SystemLanguage::French;
    boot();
    // 15 is German, but languageDetected is false, so the stored code is logged and then replaced
    // by the device's French. The next save writes 14 for French and sets the flag.
    load(R"({"language":15,"languageDetected":false})");
    EXPECT_EQ(t.log.texts(LogLevel::Info), std::vector<std::string>{"German False"});
    EXPECT_EQ(languages().selectedLanguage(), SystemLanguage::French);
    EXPECT_EQ(save(), R"({"language":14,"languageDetected":true})");
}

TEST_F(LanguageManagerTest, AStoredCodeOutsideTheListFallsBackToTheDevice) {
    device = SystemLanguage::French;
    boot();
    // The flag alone is not enough: 99 has no name, so it is logged as a number, a warning follows
    // and the device's language is used as on a first run.
    load(R"({"language":99,"languageDetected":true})");
    EXPECT_EQ(t.log.lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, "99 True"},
                  {LogLevel::Warning,
                   "The stored language 99 is not a language code: the device language is used"}}));
    EXPECT_EQ(languages().selectedLanguage(), SystemLanguage::French);
}

TEST_F(LanguageManagerTest, TheRecordKeepsItsKeyFieldsAndDefaults) {
    // Stored records are looked up by this key, so renaming the type would leave players' saved
    // languages unfound.
    EXPECT_EQ(engine::record_key<LanguageManager::UserData>(), "LanguageManager+UserData");
    // The field names and their order are the stored format; 10 is English, the language of a new
    // record.
    EXPECT_EQ(engine::write_record(LanguageManager::UserData{}),
              R"({"language":10,"languageDetected":false})");
}

} // namespace
