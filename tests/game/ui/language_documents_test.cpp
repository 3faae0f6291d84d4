// The language documents the game ships and the checks every document passes at load: each
// shipped document has every id of the default document with the same placeholders, the ids the
// code asks for exist, tags are balanced, docs/content.md lists every id; bad libraries are
// rejected with file, line and element.
#include "game/assembly/game_assembly.h"
#include "game/ui/language.h"
#include "game/ui/language_library.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
// GCC 12's optimiser reports std::regex's own std::function members as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>

namespace {

using Placeholders = std::vector<std::string>;

std::filesystem::path shipped_folder() {
    return GameAssembly::default_assets_dir() / kLanguageFolder;
}

// The ids the game's code looks up, with the placeholders the callers replace.
const std::map<std::string, Placeholders> kFixedIds = {
    {"Alert_Gold", {}},
    {"Alert_Space", {}},
    {"Alert_SaveSetAside", {}},
    {"Alert_SaveFailed", {}},
    {"Alert_SaveAgain", {}},
    {"Alert_Characters", {}},
    {"Alert_NameUse", {}},
    {"Alert_Day", {}},
    {"Alert_Name", {}},
    {"Alert_NoConnection", {}},
    {"Options_PlayerId", {}},
    {"Options_Level", {}},
    {"Options_PerSecond", {}},
    {"Ad_Title", {}},
    {"Ad_Countdown", {"*seconds*"}},
    {"Ad_Earned", {}},
    {"Server Connection Error", {}},
    {"Loading", {}},
    {"Completed", {}},
    {"Earnings", {}},
    {"SpecialBox", {}},
    {"Free", {}},
    {"Video", {}},
    {"Locked", {}},
    {"NextReward", {"*icon*", "*level*"}},
    {"Upgrade_Current", {"*amount*"}},
    {"Upgrade_Next", {"*amount*"}},
    {"Upgrade_Add", {"*amount*", "*level*"}},
    {"Upgrade_Available", {"*amount*"}},
    {"Upgrade_Maxed", {}},
    {"Button_Feed", {}},
    {"Hours", {}},
    {"ProfitInfo", {"*hours*"}},
    {"Notification_Earnings", {"*emoji1*", "*emoji2*", "*gold*"}},
    {"Notification_Roullete", {"*emoji1*", "*emoji2*"}},
    {"BeginTutorial_1", {}},
    {"BeginTutorial_2", {}},
    {"BeginTutorial_3", {}},
    {"BeginTutorial_4", {}},
    {"BeginTutorial_5", {}},
    {"BeginTutorial_6", {}},
    {"GoldTutorial_1", {}},
    {"GoldTutorial_2", {}},
    {"BonusTutorial_1", {}},
    {"SpeedTutorial_1", {}},
    {"AchievementsTutorial_1", {}},
    {"RankingTutorial_1", {}},
    {"RoulleteTutorial_1", {}},
    {"WarpTutorial_1", {}},
    {"WarpTutorial_2", {}},
};

// Authored content refers to these: reward captions per reward kind, achievement and quest titles.
std::vector<std::pair<std::string, Placeholders>> authored_ids() {
    // Builds 24 ids: ten reward captions without placeholders, such as "RewardType_Gems", then
    // twelve achievement titles and two quest titles that each take "*amount*".
    std::vector<std::pair<std::string, Placeholders>> ids;
    for (const char* kind :
         {"Gems", "Speed", "Earnings", "Items", "Warp", "Bundle", "EarningsMultiplier",
          "SpeedMultiplier", "OfflineMultiplier", "DiscountMultiplier"}) {
        ids.emplace_back(std::string("RewardType_") + kind, Placeholders{});
    }
    // The levels are listed one by one because the steps are uneven: 4 to 7 is three, the later
    // ones are four. Level 4 gives "Achievement_LVL_4".
    for (int level : {4, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47}) {
        ids.emplace_back("Achievement_LVL_" + std::to_string(level), Placeholders{"*amount*"});
    }
    ids.emplace_back("Quest_MERGE", Placeholders{"*amount*"});
    ids.emplace_back("Quest_VIDEO", Placeholders{"*amount*"});
    return ids;
}

// Loads the shipped library once per test and reads each document into a Language. `error` has to
// stay declared above `library`, because members are initialised in declaration order and the
// loader writes into `error` while `library` is being initialised.
struct ShippedDocuments : ::testing::Test {
    std::string error;
    std::optional<LanguageLibrary> library = LoadLanguageLibrary(shipped_folder(), error);
    std::vector<Language> languages;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // `library` without checking it again.
        ASSERT_TRUE(library.has_value()) << error;
        for (const LanguageDocument& document : library->documents) {
            auto language = Language::Read(document.text, document.name, error);
            ASSERT_TRUE(language.has_value()) << error;
            // One Language is added per document in the same order, so languages[i] belongs to
            // library->documents[i]. The default lookup and the failure messages depend on this.
            languages.push_back(std::move(*language));
        }
    }
    // default_index counts library->documents, and it fits `languages` only because SetUp fills
    // that list in parallel.
    const Language& default_language() const { return languages[library->default_index]; }
};

TEST_F(ShippedDocuments, FiveLanguagesWithEnglishAsTheDefaultAndNoWarnings) {
    std::vector<std::string> names;
    for (const LanguageDocument& document : library->documents) {
        names.push_back(document.name);
    }
    // Compares the order as well as the names: the library keeps its documents sorted by name, so
    // the default stands first here by alphabet and not because it is the default.
    EXPECT_EQ(names,
              (std::vector<std::string>{"English", "French", "German", "Portuguese", "Spanish"}));
    EXPECT_EQ(library->default_document().name, "English");
    // Each warning becomes a failure with its own text, so one run shows them all.
    for (const std::string& warning : library->warnings) {
        ADD_FAILURE() << warning;
    }
}

TEST_F(ShippedDocuments, TheDefaultHasEveryIdTheGameAsksForWithItsPlaceholders) {
    auto expected = authored_ids();
    // Joins the ids from code and from authored content into one list, so both go through the same
    // check.
    expected.insert(expected.end(), kFixedIds.begin(), kFixedIds.end());
    for (const auto& [id, placeholders] : expected) {
        const Language::Text* text = default_language().FindText(id);
        // A missing id is recorded and skipped, so a single run reports all the gaps and the null
        // pointer is not used below.
        if (text == nullptr) {
            ADD_FAILURE() << "English has no text \"" << id << "\"";
            continue;
        }
        // LanguagePlaceholders returns the tokens sorted and without repeats, so the expected
        // lists must be in alphabetical order too: "*amount*" before "*level*", whatever order the
        // sentence uses them in.
        EXPECT_EQ(LanguagePlaceholders(text->value), placeholders) << id;
    }
}

TEST_F(ShippedDocuments, EveryDocumentHasEveryDefaultIdWithTheSamePlaceholders) {
    // The default document goes through the loop as well. Comparing it with itself proves nothing
    // about its ids, but its repeated ids and empty values are caught here.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string& name = library->documents[i].name;
        std::set<std::string> seen;
        for (const Language::Text& text : languages[i].texts) {
            // insert().second is false when the id was already in the set, that is, on its second
            // appearance in this document.
            EXPECT_TRUE(seen.insert(text.id).second) << name << " repeats " << text.id;
            EXPECT_FALSE(text.value.empty()) << name << " " << text.id;
            // This direction finds ids that only the translation has; the loop after it finds
            // default ids that the translation lacks.
            const Language::Text* original = default_language().FindText(text.id);
            EXPECT_NE(original, nullptr) << name << " has " << text.id << ", English has not";
        }
        for (const Language::Text& original : default_language().texts) {
            const Language::Text* text = languages[i].FindText(original.id);
            if (text == nullptr) {
                ADD_FAILURE() << name << " has no text \"" << original.id << "\"";
                continue;
            }
            // Only the set of tokens is compared, so a translation may move a placeholder to
            // another place in its sentence or use it more often.
            EXPECT_EQ(LanguagePlaceholders(text->value), LanguagePlaceholders(original.value))
                << name << " " << original.id;
        }
    }
}

TEST_F(ShippedDocuments, EveryTagIsClosedAndEveryPlaceholderIsKnown) {
    const std::set<std::string> known = {"*gold*", "*emoji1*", "*emoji2*", "*hours*",
                                         "*icon*", "*level*",  "*amount*", "*seconds*"};
    // Group 1 is the slash of a closing tag, group 2 the name and group 3 an optional value.
    // "<size=20>" gives "", "size" and "=20"; "</size>" gives "/", "size" and "".
    const std::regex tag("<(/?)([a-z]+)(=[^<>]*)?>");
    for (std::size_t i = 0; i < languages.size(); ++i) {
        for (const Language::Text& text : languages[i].texts) {
            const std::string where = library->documents[i].name + " " + text.id;
            // Tags are searched in the decoded text, because the stored value writes the angle
            // brackets with other marks. The placeholders below are taken from the stored value.
            const std::string shown = DecodeLanguageValue(text.value);
            std::vector<std::string> open;
            // The iterator refers to `shown` without copying it, so the decoded text must be a
            // named variable that outlives the loop. The default-constructed `end` marks the end
            // of the matches.
            for (std::sregex_iterator it(shown.begin(), shown.end(), tag), end; it != end; ++it) {
                const std::string name = (*it)[2];
                if ((*it)[1] == "/") {
                    // A closing tag must match the tag opened last. In "<b><i></b>" the last open
                    // one is "i", so "</b>" fails although a "b" is open further down.
                    EXPECT_TRUE(!open.empty() && open.back() == name) << where << ": " << shown;
                    // The open tag is taken off even after a mismatch, so "<b></i>" is reported
                    // once here and not a second time as unclosed. The check for empty guards
                    // pop_back when a text starts with a closing tag.
                    if (!open.empty()) {
                        open.pop_back();
                    }
                } else {
                    open.push_back(name);
                }
            }
            // Whatever is left was opened and not closed.
            EXPECT_TRUE(open.empty()) << where << ": " << shown;
            // With the well-formed tags removed, a remaining angle bracket belongs to something
            // the pattern did not accept. "<B>", for example, stays because names must be lower
            // case.
            const std::string bare = std::regex_replace(shown, tag, "");
            EXPECT_EQ(bare.find_first_of("<>"), std::string::npos) << where << ": " << shown;
            for (const std::string& placeholder : LanguagePlaceholders(text.value)) {
                EXPECT_TRUE(known.contains(placeholder)) << where << ": " << placeholder;
            }
        }
    }
}

TEST_F(ShippedDocuments, TheContentGuideListsEveryIdOfTheDefaultDocument) {
    // The guide is looked up beside the assets folder, in docs under the same parent.
    std::ifstream file(GameAssembly::default_assets_dir().parent_path() / "docs" / "content.md");
    ASSERT_TRUE(file.is_open());
    std::stringstream text;
    text << file.rdbuf();
    const std::string guide = text.str();
    // The leading newline ties the match to the start of a line, so the same words within a
    // sentence are not taken for the heading.
    const std::size_t start = guide.find("\n## Language documents");
    ASSERT_NE(start, std::string::npos);
    // The search starts one character further on, since otherwise it would find this section's own
    // heading. If no later heading exists, `end` is npos and substr simply runs to the end of the
    // guide.
    const std::size_t end = guide.find("\n## ", start + 1);
    const std::string section = guide.substr(start, end - start);

    std::set<std::string> listed;
    // Takes the first cell of a table row when it is an id in backticks: "| `Free` |" gives
    // "Free". The match stops at the second bar, so the newline that the next row has to start
    // with is still there.
    const std::regex row(R"(\n\| `([A-Za-z0-9_ ]+)` \|)"); // ids may hold blanks
    for (std::sregex_iterator it(section.begin(), section.end(), row), last; it != last; ++it) {
        listed.insert((*it)[1]);
    }
    std::set<std::string> shipped;
    for (const Language::Text& entry : default_language().texts) {
        shipped.insert(entry.id);
    }
    // Comparing whole sets catches both an id missing from the guide and a row whose id no longer
    // exists; the order of the rows does not matter.
    EXPECT_EQ(listed, shipped);
}

// In-memory libraries: what the load refuses and what it only warns about.
LanguageDocument doc(const std::string& name, const std::string& texts) {
    return {name, "<Language>\n<Texts>\n" + texts + "</Texts>\n</Language>\n"};
}

TEST(LanguageLibraryTest, RejectsBadNamesMissingDefaultsAndBadIdsNamingFileAndLine) {
    const std::string english = "<Text Id=\"A\" Value=\"a\"/>\n";
    // Each case has one defect and the full message expected for it. An empty library gives the
    // same message as one with only Spanish: the default document is missing.
    const std::pair<std::vector<LanguageDocument>, std::string> cases[] = {
        {{doc("English", english), doc("Klingon", english)},
         "lang/Klingon.xml: the file name must be a language name such as English or "
         "ChineseTraditional, got \"Klingon\""},
        {{doc("English", english), doc("english", english)},
         "lang/english.xml: the file name must be a language name such as English or "
         "ChineseTraditional, got \"english\""},
        {{doc("Spanish", english)}, "lang: missing the default document English.xml"},
        {{}, "lang: missing the default document English.xml"},
        {{doc("English", english + "<Text Id=\"B\" Value=\"b\"/>\n<Text Id=\"A\" Value=\"c\"/>\n")},
         "lang/English.xml:5: Text: Id \"A\" repeats the one on line 3"},
        {{doc("English", english), doc("French", "<Text Id=\"\" Value=\"a\"/>\n")},
         "lang/French.xml:3: Text: empty Id"},
        {{doc("English", english), doc("German", "<Txt Id=\"A\" Value=\"a\"/>\n")},
         "lang/German.xml:3: Txt: unexpected element under Texts (expected Text)"},
        {{doc("English", english), {"Spanish", "<Language><Texts>"}},
         "lang/Spanish.xml:1: Texts: not well-formed XML (Start-end tags mismatch)"},
    };
    for (const auto& [documents, expected] : cases) {
        std::string error;
        // "lang" serves only as the prefix in the messages; the documents come from memory.
        EXPECT_FALSE(CheckLanguageLibrary(documents, "lang", error).has_value()) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(LanguageLibraryTest, WarnsAboutMissingIdsDifferentPlaceholdersAndUnreachableDocuments) {
    std::string error;
    const auto library =
        CheckLanguageLibrary({doc("Spanish", "<Text Id=\"Gold\" Value=\"*gold* de oro\"/>\n"
                                             "<Text Id=\"Level\" Value=\"nivel\"/>\n"
                                             "<Text Id=\"Extra\" Value=\"extra\"/>\n"),
                              doc("English", "<Text Id=\"Gold\" Value=\"*gold* gold\"/>\n"
                                             "<Text Id=\"Level\" Value=\"level *level*\"/>\n"
                                             "<Text Id=\"Hours\" Value=\"hours\"/>\n"),
                              doc("ChineseTraditional", "<Text Id=\"Gold\" Value=\"*gold*\"/>\n"
                                                        "<Text Id=\"Level\" Value=\"*level*\"/>\n"
                                                        "<Text Id=\"Hours\" Value=\"h\"/>\n")},
                             "lang", error);
    ASSERT_TRUE(library.has_value()) << error;
    EXPECT_EQ(library->default_document().name, "English");
    EXPECT_EQ(library->documents.front().name, "ChineseTraditional"); // sorted by name
    // The order of the warnings is checked too: documents by name, and within Spanish the missing
    // id before the remarks that carry a line number.
    EXPECT_EQ(library->warnings,
              (std::vector<std::string>{
                  "lang/ChineseTraditional.xml: never shown: both Chinese scripts use the "
                  "document Chinese",
                  "lang/Spanish.xml: no text for id \"Hours\" (the game shows \"Null\")",
                  "lang/Spanish.xml:4: Text \"Level\": placeholders none, the default document "
                  "has *level*",
                  "lang/Spanish.xml:5: Text \"Extra\" is not in the default document",
              }));
}

TEST(LanguageLibraryTest, PlaceholdersAreWordsBetweenAsterisks) {
    // A token is a single word with an asterisk directly on both sides. The first case shows the
    // result sorted and "*gold*" listed once although it occurs twice; the last shows that a token
    // may touch other letters.
    const std::pair<const char*, Placeholders> cases[] = {
        {"*emoji1* x *gold* y *emoji2* *gold*", {"*emoji1*", "*emoji2*", "*gold*"}},
        {"5 * 3 = 15", {}},
        {"** and * alone", {}},
        {"*not a token*", {}},
        {"a*level*b", {"*level*"}},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(LanguagePlaceholders(value), expected) << value;
    }
}

TEST(LanguageLibraryTest, LoadsOnlyXmlFilesOfTheFolderAndNamesAMissingFolder) {
    const testing_support::TempDir scratch("lang");
    const auto folder = scratch / "languages";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is read. The file must be English.xml, since a library without its default document
    // is refused.
    std::ofstream(folder / "English.xml") << "<Language><Texts/></Language>";
    std::ofstream(folder / "README.txt") << "notes for translators";
    std::string error;
    const auto library = LoadLanguageLibrary(folder, error);
    ASSERT_TRUE(library.has_value()) << error;
    // The folder holds two files; README.txt is left out because of its extension and causes no
    // error.
    ASSERT_EQ(library->documents.size(), 1u);
    EXPECT_EQ(library->documents[0].text, "<Language><Texts/></Language>");

    // Removes the folder itself, so the second load fails at listing and not at a missing default
    // document.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(LoadLanguageLibrary(folder, error).has_value());
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_TRUE(error.starts_with(folder.string() + ": cannot list the language documents: "))
        << error;
}

} // namespace
