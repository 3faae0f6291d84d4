// Typed field reads of authored objects: values and defaults, the wording of every fault, and
// the first fault kept across nested readers.
#include "engine/content/field_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Reads small JSON objects field by field and checks both the values returned and the one error
// string left behind. A reader for a nested object shares its parent's error string and extends
// its path, so a fault deep inside is named from the file down. A failed read returns an empty,
// zero or null value instead of throwing, which lets a caller read several fields in a row and ask
// ok() at the end.
constexpr NumberRange kUnit{0.0, 1.0, false, "a number from 0 to 1"};
// The true flag excludes the lower bound, so 0 itself is refused. The text becomes the "expected"
// part of the fault and has to agree with the numbers beside it.
constexpr NumberRange kPositive{0.0, 10.0, true, "a number above 0, at most 10"};

// Returning nullopt is how a parser refuses a text; the reader turns that into a fault with the
// wording passed to parsed().
std::optional<int> Level(const std::string& text) {
    return text == "low" ? std::optional<int>(1) : std::nullopt;
}

TEST(FieldReader, ReadsEveryKindOfFieldAndTheDefaultsOfAbsentOnes) {
    const JsonFile file("x.json", json::parse(R"({
        "name": "Shop", "gain": 0.5, "count": 3, "loop": true, "level": "low",
        "list": [1], "empty": [], "inner": {"id": "a"}})"));
    std::string error;
    FieldReader root(file, error);
    // This has to name the eight fields of the object above: one left out would be an unknown
    // field, and that fault would make the reads below fail too.
    root.only({"name", "gain", "count", "loop", "level", "list", "empty", "inner"});
    EXPECT_EQ(root.text("name"), "Shop");
    EXPECT_EQ(root.number("gain", kUnit), 0.5);
    EXPECT_EQ(root.integer("count", 0, 5, "a count"), 3);
    EXPECT_TRUE(root.optional_flag("loop", false));
    // The last argument is the wording for a fault, not a default.
    EXPECT_EQ(root.parsed("level", Level, "low"), 1);
    EXPECT_EQ(root.array("list", "numbers")->size(), 1u);
    EXPECT_EQ(root.optional_array("empty", "numbers")->size(), 0u);
    FieldReader inner = root.object("inner");
    EXPECT_EQ(inner.text("id"), "a");
    EXPECT_EQ(inner.field("id"), "inner.id");

    // None of the five names read from here on is in the object. Absence gives nullopt, the
    // default or null, and does not count as a fault.
    EXPECT_EQ(root.optional_text("title"), std::nullopt);
    EXPECT_EQ(root.optional_number("pitch", kPositive, 2.0), 2.0);
    EXPECT_FALSE(root.optional_flag("overlap", false));
    // Null means the array is absent; the present but empty one above gave a pointer to an array
    // of size 0, so a caller can tell the two apart.
    EXPECT_EQ(root.optional_array("events", "events"), nullptr);
    EXPECT_EQ(root.optional("absent"), nullptr);
    EXPECT_TRUE(root.ok()) << error;
    EXPECT_TRUE(error.empty());
}

TEST(FieldReader, FaultsNameTheFileTheFieldAndTheValue) {
    struct Case {
        const char* json;
        std::function<void(FieldReader&)> read;
        const char* error;
    };
    // The first row reads nothing, since making a reader over an array is already a fault.
    // Optional reads excuse a missing field but not a wrong type, as with the name 4. -0.0 equals
    // 0, so a range that excludes 0 refuses it. In the list[0].id row, the label passed to
    // object() becomes the front of the nested path.
    const std::vector<Case> cases{
        {"[1]", [](FieldReader&) {}, "x.json: expected an object, got [1]"},
        {R"({"a": 1, "b": 2})", [](FieldReader& r) { r.only({"a"}); }, "x.json: b: unknown field"},
        {"{}", [](FieldReader& r) { r.text("name"); }, "x.json: name: missing field"},
        {R"({"name": ""})", [](FieldReader& r) { r.text("name"); },
         R"(x.json: name: expected a non-empty string, got "")"},
        {R"({"name": 4})", [](FieldReader& r) { r.optional_text("name"); },
         "x.json: name: expected a non-empty string, got 4"},
        {R"({"gain": 1.5})", [](FieldReader& r) { r.number("gain", kUnit); },
         "x.json: gain: expected a number from 0 to 1, got 1.5"},
        {R"({"gain": -0.0})", [](FieldReader& r) { r.optional_number("gain", kPositive, 1.0); },
         "x.json: gain: expected a number above 0, at most 10, got -0.0"},
        {R"({"gain": "1"})", [](FieldReader& r) { r.number("gain", kUnit); },
         R"(x.json: gain: expected a number from 0 to 1, got "1")"},
        {R"({"count": 2.5})", [](FieldReader& r) { r.integer("count", 0, 5, "a count"); },
         "x.json: count: expected a count, got 2.5"},
        {R"({"count": 6})", [](FieldReader& r) { r.integer("count", 0, 5, "a count"); },
         "x.json: count: expected a count, got 6"},
        {R"({"loop": 1})", [](FieldReader& r) { r.optional_flag("loop", false); },
         "x.json: loop: expected true or false, got 1"},
        {R"({"level": "high"})", [](FieldReader& r) { r.parsed("level", Level, "\"low\""); },
         R"(x.json: level: expected "low", got "high")"},
        {R"({"list": []})", [](FieldReader& r) { r.array("list", "numbers"); },
         "x.json: list: expected a non-empty array of numbers, got []"},
        {R"({"list": {}})", [](FieldReader& r) { r.optional_array("list", "numbers"); },
         "x.json: list: expected an array of numbers, got {}"},
        {R"({"inner": 3})", [](FieldReader& r) { r.object("inner"); },
         "x.json: inner: expected an object, got 3"},
        {R"({"list": [{"id": 1}]})",
         [](FieldReader& r) { r.object(r.array("list", "items")->at(0), "list[0]").text("id"); },
         "x.json: list[0].id: expected a non-empty string, got 1"},
        {R"({"list": ["a", "a"]})", [](FieldReader& r) { r.duplicate("list[1]", "list[0]", "a"); },
         R"(x.json: list[1]: duplicate of list[0], "a")"},
    };
    for (const Case& c : cases) {
        const JsonFile file("x.json", json::parse(c.json));
        std::string error;
        FieldReader root(file, error);
        c.read(root);
        EXPECT_FALSE(root.ok()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(FieldReader, KeepsTheFirstFaultAndLaterReadsFailQuietly) {
    const JsonFile file("x.json", json::parse(R"({"inner": {"id": 7}, "name": "", "count": 1})"));
    std::string error;
    FieldReader root(file, error);
    {
        FieldReader inner = root.object("inner");
        EXPECT_EQ(inner.text("id"), "");
    }
    // The parent shares the fault of the reader made from it.
    EXPECT_FALSE(root.ok());
    // The name is empty in the file, which would be a fault of its own, but the error string must
    // still hold the earlier one about inner.id.
    EXPECT_EQ(root.text("name"), "");
    // The file holds a valid 1, so the 0 shows that a read after a fault gives the fallback and
    // not the field.
    EXPECT_EQ(root.integer("count", 0, 5, "a count"), 0);
    // Null is returned even though the field is there, so a pointer from the reader must be
    // checked before use.
    EXPECT_EQ(root.required("count"), nullptr);
    // inner is a proper object, yet a reader made after the fault starts out failed.
    EXPECT_FALSE(root.object("inner").ok());
    EXPECT_EQ(error, "x.json: inner.id: expected a non-empty string, got 7");
}

} // namespace
} // namespace engine
