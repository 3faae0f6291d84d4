// Authored JSON content files: reading one whole, and wording validation errors so that each
// names the file, the field and the offending value ("file: field: expected X, got Y").
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How deep arrays and objects may nest in outside JSON. Copying and writing a value recurse once
// per level, so a document nested a hundred thousand deep would overflow the stack; nothing the
// game reads comes near this.
inline constexpr int kJsonDepthLimit = 128;

// Parses outside JSON text without an exception escaping; none, with `error` set to the reason
// ("parse error at line 2, column 5: ...", "nested deeper than 128 levels"), when it is not JSON.
std::optional<nlohmann::json> parse_json(std::string_view text, std::string& error);

class JsonFile {
public:
    // Reads and parses `path`; on failure returns nothing and sets `error` to "<path>: <reason>".
    static std::optional<JsonFile> read(const std::filesystem::path& path, std::string& error);
    // Parses `text` read from elsewhere, named `name` in messages (a fuzzer's entry point).
    static std::optional<JsonFile> parse(std::string name, std::string_view text,
                                         std::string& error);
    // Already-parsed content under the name its messages use.
    JsonFile(std::string name, nlohmann::json root);

    const std::string& name() const { return name_; }
    const nlohmann::json& root() const { return root_; }

    // "<name>: <message>"
    std::string error(std::string_view message) const;
    // "<name>: <field>: <message>"
    std::string error(std::string_view field, std::string_view message) const;
    // "<name>: <field>: expected <what>, got <value>"
    std::string expected(std::string_view field, std::string_view what,
                         const nlohmann::json& got) const;

private:
    std::string name_;
    nlohmann::json root_;
};

// "field[index]", the name of an array entry in messages.
std::string json_entry(std::string_view field, std::size_t index);
// A value as messages show it: compact JSON, cut short with "..." past 40 characters.
std::string describe_json(const nlohmann::json& value);

} // namespace engine
