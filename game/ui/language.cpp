// Reading a language document and looking texts up in it.
#include "game/ui/language.h"

#include "engine/text/utf8.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace {

// Turns a language XML document into a Language, and looks up and decodes its texts.
// Language::Read hands the document to a Reader, which checks the encoding, parses, then walks
// Language, Texts and each Text in order. The first problem ends the reading with one error line
// and no partial result. Values are stored as written; the markup substitutes are decoded only
// when GetTextById asks for a text.
constexpr std::string_view kEuro = "\xE2\x82\xAC"; // "€" in UTF-8

int line_at(std::string_view xml, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 1;
    }
    const std::size_t end = std::min(static_cast<std::size_t>(offset), xml.size());
    return 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + end, '\n'));
}

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// The name of the element whose tag starts last at or before `offset`: where a syntax error sits.
std::string element_before(std::string_view xml, std::ptrdiff_t offset) {
    std::size_t at =
        std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), xml.size());
    while (at > 0) {
        // Searching from at - 1 keeps each round strictly left of the "<" just rejected, so the
        // loop ends; at > 0 keeps the subtraction from wrapping.
        const std::size_t open = xml.rfind('<', at - 1);
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t start = open + 1;
        // A closing tag names its element too: "</Texts" gives "Texts".
        if (start < xml.size() && xml[start] == '/') {
            ++start;
        }
        std::size_t end = start;
        while (end < xml.size() && is_name_char(xml[end])) {
            ++end;
        }
        if (end > start) {
            return std::string(xml.substr(start, end - start));
        }
        at = open; // a comment, declaration or bare "<": look further back
    }
    return "document";
}

// Reads one document for one call. It holds views of the input and a reference to the caller's
// error string, so it must not outlive them.
class Reader {
public:
    Reader(std::string_view xml, std::string_view document, std::string& error)
        : xml_(xml), document_(document), error_(error) {}

    std::optional<Language> read() {
        // The texts are drawn and written into JSON, both of which need UTF-8.
        if (const auto bad = engine::find_invalid_utf8(xml_)) {
            const auto offset = static_cast<std::ptrdiff_t>(*bad);
            fail(line_at(xml_, offset), element_before(xml_, offset),
                 "not UTF-8 text (" + engine::describe_invalid_utf8(xml_, *bad) + ")");
            return std::nullopt;
        }
        pugi::xml_document doc;
        // The buffer is copied by the parser, so xml_ stays unchanged and node offsets can be
        // counted in it. The default options leave comments and whitespace-only text out of the
        // tree.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            fail(line_at(xml_, parsed.offset), element_before(xml_, parsed.offset),
                 std::string("not well-formed XML (") + parsed.description() + ")");
            return std::nullopt;
        }
        const pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "Language") != 0) {
            fail(root, "the root element must be Language");
            return std::nullopt;
        }
        pugi::xml_node texts;
        for (const pugi::xml_node child : root.children()) {
            if (!element_or_blank(child, "Language")) {
                return std::nullopt;
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "Texts") != 0) {
                fail(child, "unexpected element under Language (expected Texts)");
                return std::nullopt;
            }
            // The node handle is null until the first Texts is found, so it doubles as the
            // "already seen" flag.
            if (texts) {
                fail(child, "a second Texts element (the first is on line " +
                                std::to_string(line_of(texts)) + ")");
                return std::nullopt;
            }
            texts = child;
        }
        if (!texts) {
            fail(root, "missing element Texts");
            return std::nullopt;
        }
        Language language;
        for (const pugi::xml_node child : texts.children()) {
            if (!element_or_blank(child, "Texts")) {
                return std::nullopt;
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            // One bad Text rejects the whole language; the texts read before it are dropped.
            // Repeated Ids are not checked here, and FindText returns the first.
            auto text = read_text(child);
            if (!text) {
                return std::nullopt;
            }
            language.texts.push_back(std::move(*text));
        }
        return language;
    }

private:
    // A Text element: exactly the attributes Id and Value; its content is ignored.
    std::optional<Language::Text> read_text(const pugi::xml_node& node) {
        if (std::strcmp(node.name(), "Text") != 0) {
            fail(node, "unexpected element under Texts (expected Text)");
            return std::nullopt;
        }
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (std::strcmp(attribute.name(), "Id") != 0 &&
                std::strcmp(attribute.name(), "Value") != 0) {
                fail(node, std::string("unknown attribute ") + attribute.name() +
                               " (expected Id and Value)");
                return std::nullopt;
            }
        }
        const pugi::xml_attribute id = node.attribute("Id");
        const pugi::xml_attribute value = node.attribute("Value");
        // This tests presence, not content: Value="" passes and gives an empty text.
        if (!id || !value) {
            fail(node, std::string("missing attribute ") + (!id ? "Id" : "Value"));
            return std::nullopt;
        }
        // A character reference can spell what the text itself may not (&#xD800;, a surrogate).
        for (const pugi::xml_attribute attribute : {id, value}) {
            if (engine::find_invalid_utf8(attribute.value())) {
                fail(node, std::string(attribute.name()) + " is not UTF-8 text");
                return std::nullopt;
            }
        }
        return Language::Text{id.value(), value.value(), line_of(node)};
    }

    // Only elements (and comments, which the reader skips) may stand under Language and Texts.
    bool element_or_blank(const pugi::xml_node& node, std::string_view parent) {
        // Blank text between elements never gets here because the parser dropped it, but a CDATA
        // section is refused even when blank.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            fail(line_of(node), std::string(parent),
                 "unexpected text \"" + shorten(node.value()) + "\"");
            return false;
        }
        return true;
    }

    // Trims the ends and limits the quote to 40 bytes: 41 bytes become the first 37 and "...".
    // Text of whitespace alone becomes empty.
    static std::string shorten(std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        text = first == std::string_view::npos
                   ? std::string_view{}
                   : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
        return text.size() > 40 ? std::string(text.substr(0, 37)) + "..." : std::string(text);
    }

    // The texts are read in document order: each line is counted on from the last one asked for,
    // not from the start of the document again.
    int line_of(const pugi::xml_node& node) {
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < counted_to_) {
            return line_at(xml_, offset);
        }
        const std::size_t end = std::min(static_cast<std::size_t>(offset), xml_.size());
        counted_lines_ += static_cast<int>(std::count(
            xml_.begin() + static_cast<std::ptrdiff_t>(counted_to_), xml_.begin() + end, '\n'));
        counted_to_ = static_cast<std::ptrdiff_t>(end);
        return 1 + counted_lines_;
    }

    void fail(const pugi::xml_node& node, const std::string& reason) {
        fail(line_of(node), node.name(), reason);
    }
    // Gives "document:line: element: reason", replacing whatever the error string held.
    void fail(int line, const std::string& element, const std::string& reason) {
        error_ =
            std::string(document_) + ":" + std::to_string(line) + ": " + element + ": " + reason;
    }

    std::string_view xml_;
    std::string_view document_;
    std::string& error_;
    std::ptrdiff_t counted_to_ = 0; // the newlines before this offset are counted
    int counted_lines_ = 0;
};

} // namespace

// Searches linearly, so the first of several equal Ids wins. The pointer leads into `texts` and is
// invalid once that vector reallocates or the Language is gone.
const Language::Text* Language::FindText(std::string_view id) const {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [id](const Text& text) { return text.id == id; });
    return found != texts.end() ? &*found : nullptr;
}

// Decodes into a new string on each call. An unknown Id gives nullopt, which differs from a known
// Id with an empty value.
std::optional<std::string> Language::GetTextById(std::string_view id) const {
    const Text* text = FindText(id);
    if (text == nullptr) {
        return std::nullopt;
    }
    return DecodeLanguageValue(text->value);
}

// On failure the result is nullopt and `error` is set; on success `error` is left as it was.
std::optional<Language> Language::Read(std::string_view xml, std::string_view document,
                                       std::string& error) {
    return Reader(xml, document, error).read();
}

// Lets attribute values carry markup without XML escapes: "$b€Hi$/b€@" becomes "<b>Hi</b>" and a
// newline. The three substitutes have no escape, so a decoded text cannot contain them.
std::string DecodeLanguageValue(std::string_view value) {
    std::string decoded;
    decoded.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '$') {
            decoded += '<';
        } else if (value.substr(i, kEuro.size()) == kEuro) {
            decoded += '>';
            // The euro sign takes three bytes; the loop's own ++i steps over the last one.
            i += kEuro.size() - 1;
        } else if (value[i] == '@') {
            decoded += '\n';
        } else {
            // Other multi-byte characters pass through byte by byte, unharmed, since UTF-8 never
            // uses the bytes of "$" or "@" inside them.
            decoded += value[i];
        }
    }
    return decoded;
}
