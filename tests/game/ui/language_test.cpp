// Language documents: reading the XML, the lookup rules (exact, case-sensitive, first match),
// the "$", "€" and "@" replacements, and malformed documents named by file, line and element.
#include "game/ui/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string document(const std::string& texts) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language>\n  <Texts>\n" + texts +
           "  </Texts>\n</Language>\n";
}

// Reads a document that is meant to be valid. It uses EXPECT rather than ASSERT because gtest's
// fatal checks need a function returning void; on failure the parser's message is printed and the
// caller goes on with an empty Language, so its own checks fail too.
Language read(const std::string& xml) {
    std::string error;
    auto language = Language::Read(xml, "Test.xml", error);
    EXPECT_TRUE(language.has_value()) << error;
    return language.value_or(Language{});
}

TEST(LanguageTest, ReadsEveryTextInDocumentOrderWithItsLine) {
    const Language language =
        read(document("    <Text Id=\"A\" Value=\"first\"/>\n"
                      "    <!-- a note for translators -->\n"
                      "    <Text Id=\"B\" Value=\"second\">ignored</Text>\n"));
    // Fatal, because the checks below index into the vector.
    ASSERT_EQ(language.texts.size(), 2u);
    EXPECT_EQ(language.texts[0].id, "A");
    EXPECT_EQ(language.texts[0].value, "first");
    EXPECT_EQ(language.texts[0].line, 4);
    EXPECT_EQ(language.texts[1].id, "B");
    EXPECT_EQ(language.texts[1].value, "second"); // element content is not the text
    EXPECT_EQ(language.texts[1].line, 6);
}

// The ids are chosen as near misses of one another: a different case, one letter short, one blank
// too many, a blank in front. A lookup that trims, folds case or compares prefixes fails at least
// one row.
TEST(LanguageTest, LooksIdsUpExactlyWithCaseAndTheFirstMatchWins) {
    const Language language = read(document("<Text Id=\"Hours\" Value=\"hours\"/>\n"
                                            "<Text Id=\"Hours\" Value=\"second copy\"/>\n"
                                            "<Text Id=\"Alert_Gold\" Value=\"Not enough gold!\"/>\n"
                                            "<Text Id=\" Padded\" Value=\"padded\"/>\n"));
    // `std::nullopt` marks an id that must not be found. It differs from an empty string, so a
    // lookup that answers a missing id with "" fails these rows.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Hours", "hours"},                 // the first of two entries with the id
        {"hours", std::nullopt},            // letter case counts
        {"HOURS", std::nullopt},            //
        {"Alert_Gold", "Not enough gold!"}, //
        {"Alert_Gol", std::nullopt},        // no prefix matches
        {"Alert_Gold ", std::nullopt},      // nor a longer id
        {"Padded", std::nullopt},           // blanks are part of the id
        {" Padded", "padded"},              //
        {"", std::nullopt},                 //
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(language.GetTextById(id), expected) << "id \"" << id << "\"";
    }
}

// The marks are replaced after the XML parser has decoded the value: "$" becomes "<", "€" becomes
// ">" and "@" becomes a line break. So `&#36;` is first decoded to "$" and then turned into "<",
// while `&lt;` comes out as "<" directly and is not touched again.
TEST(LanguageTest, DollarEuroAndAtStandForTagBracketsAndLineBreaksAfterXmlEscapes) {
    // The values go into a double-quoted attribute, so a quote inside one has to be written
    // `&quot;`. The euro sign is three bytes in UTF-8, E2 82 AC, and must be matched as a whole:
    // in the "caf" row the two bytes of "é", C3 A9, come through unchanged while the three after
    // the blank shrink to one ">".
    const std::pair<const char*, const char*> cases[] = {
        {"$b€Gold$/b€ earned@", "<b>Gold</b> earned\n"},
        {"$color=#F1FF07€x5$/color€", "<color=#F1FF07>x5</color>"},
        {"one@two@@three", "one\ntwo\n\nthree"},
        {"no marks at all", "no marks at all"},
        {"&lt;kept&gt; &amp; &quot;quoted&quot;", "<kept> & \"quoted\""},
        {"Gold &#8364; and &#36;", "Gold > and <"},    // escaped marks are marks all the same
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 >"}, // other UTF-8 stays as it is
        {"*gold* per sec", "*gold* per sec"},
    };
    for (const auto& [value, expected] : cases) {
        // A new document for each row, so the id "X" occurs once in it and the first-match rule
        // cannot return an earlier row's text.
        const Language language =
            read(document(std::string("<Text Id=\"X\" Value=\"") + value + "\"/>\n"));
        EXPECT_EQ(language.GetTextById("X"), expected) << "value " << value;
    }
}

TEST(LanguageTest, MalformedDocumentsNameTheFileLineAndElement) {
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "Test.xml:1: document: not well-formed XML (No document element found)"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" Value=\"a\">\n</Texts>\n</Language>\n",
         "Test.xml:5: Texts: not well-formed XML (Start-end tags mismatch)"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" Value=\"a/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: not well-formed XML (Error parsing element attribute)"},
        {head + "<Lang>\n<Texts/>\n</Lang>\n",
         "Test.xml:2: Lang: the root element must be Language"},
        {head + "<Language>\n</Language>\n", "Test.xml:2: Language: missing element Texts"},
        {head + "<Language>\n<Texts/>\n<Texts/>\n</Language>\n",
         "Test.xml:4: Texts: a second Texts element (the first is on line 3)"},
        {head + "<Language>\n<Words/>\n</Language>\n",
         "Test.xml:3: Words: unexpected element under Language (expected Texts)"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" Value=\"a\"/>\n<text Id=\"B\" Value=\"b\"/>\n"
                "</Texts>\n</Language>\n",
         "Test.xml:5: text: unexpected element under Texts (expected Text)"},
        {head + "<Language>\n<Texts>\n<Text Value=\"a\"/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: missing attribute Id"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\"/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: missing attribute Value"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" value=\"a\"/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: unknown attribute value (expected Id and Value)"},
        {head + "<Language>\n<Texts>\nstray words\n</Texts>\n</Language>\n",
         "Test.xml:3: Texts: unexpected text \"stray words\""},
        // Bytes that are not UTF-8 (Latin-1 "é"), and one a character reference spells.
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" Value=\"caf\xE9\"/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: not UTF-8 text (byte 0xE9 at offset 64)"},
        {head + "<Language>\n<Texts>\n<Text Id=\"A\" Value=\"&#xD800;\"/>\n</Texts>\n</Language>\n",
         "Test.xml:4: Text: Value is not UTF-8 text"},
        // Nesting a hundred thousand deep is read without recursion and refused.
        {head + "<Language><Texts>" +
             [] {
                 std::string deep;
                 for (int i = 0; i < 100000; ++i) {
                     deep += "<Text Id=\"A\" Value=\"a\">";
                 }
                 return deep;
             }(),
         "Test.xml:2: Text: not well-formed XML (Start-end tags mismatch)"},
    };
    for (const auto& [xml, expected] : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        // The printed document is cut to 200 characters because a failure of the deeply nested
        // case would otherwise write megabytes to the test log.
        EXPECT_FALSE(Language::Read(xml, "Test.xml", error).has_value()) << xml.substr(0, 200);
        EXPECT_EQ(error, expected) << xml.substr(0, 200);
    }
}

TEST(LanguageTest, LinesStayRightAfterEscapesAndWindowsLineEnds) {
    // Escapes and "\r\n" shrink as they are read; the reported line must not drift.
    const std::string xml = "<Language>\r\n<Texts>\r\n"
                            "<Text Id=\"A\" Value=\"&amp;&amp;&amp;&amp;&#10;&#10;\"/>\r\n"
                            "<Text Id=\"B\" Value=\"b\"\r\n      Extra=\"x\"/>\r\n"
                            "</Texts>\r\n</Language>\r\n";
    std::string error;
    EXPECT_FALSE(Language::Read(xml, "Test.xml", error).has_value());
    EXPECT_EQ(error, "Test.xml:4: Text: unknown attribute Extra (expected Id and Value)");
}

} // namespace
