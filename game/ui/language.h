// One language document: the texts of one language by id, as the game reads it from XML:
//
//   <Language>
//     <Texts>
//       <Text Id="Alert_Gold" Value="Not enough gold!"/>
//     </Texts>
//   </Language>
//
// Inside a value "$" stands for "<", "€" for ">" and "@" for a line break, so that rich-text tags
// fit in an XML attribute. Ids match exactly (letter case counts) and the first one wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Language {
    struct Text {
        std::string id;
        std::string value; // as the document writes it, XML escapes already applied
        int line = 0;      // where its element starts, for messages about it
    };

    std::vector<Text> texts; // in document order

    // The first text whose id equals `id`, or none.
    const Text* FindText(std::string_view id) const;
    // The value of that text with "$", "€" and "@" replaced; none when no text has the id.
    std::optional<std::string> GetTextById(std::string_view id) const;

    // Reads a document's XML. On failure returns none and sets `error` to
    // "<document>:<line>: <element>: <reason>".
    static std::optional<Language> Read(std::string_view xml, std::string_view document,
                                        std::string& error);
};

// A value as the player sees it: "$" -> "<", "€" -> ">", "@" -> a line break.
std::string DecodeLanguageValue(std::string_view value);
