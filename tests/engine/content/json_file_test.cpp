// Reading content files and the wording of their errors.
#include "engine/content/json_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

// Writes files into a temporary directory and reads them back, then checks parsing and message
// building on text held in memory. Reading and parsing return an empty optional on failure and put
// the reason, led by the file's name, in the caller's string. Several checks compare just the
// start of that string, which leaves the rest of the parser's wording free to change. The fixture
// serves the tests that touch the disk; the others pass a name for which no file is created.
class JsonFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& file, const std::string& text) {
        const auto path = dir_ / file;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps line breaks unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testing_support::TempDir dir_{"json-file"};
};

TEST_F(JsonFileTest, ReadsAValidFileAndKeepsItsPathAsName) {
    const auto path = write("ok.json", R"({"magnitudes": ["", "K"]})");
    std::string error;
    const auto file = JsonFile::read(path, error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->name(), path.generic_string());
    EXPECT_EQ(file->root()["magnitudes"][1], "K");
    EXPECT_TRUE(error.empty());
}

TEST_F(JsonFileTest, ReportsMissingFilesAndDirectories) {
    std::string error;
    EXPECT_FALSE(JsonFile::read(dir_ / "absent.json", error).has_value());
    EXPECT_EQ(error, (dir_ / "absent.json").generic_string() +
                         ": cannot read file (missing or not a regular file)");
    // The directory exists, so this covers the "not a regular file" half of the message.
    EXPECT_FALSE(JsonFile::read(dir_.path(), error).has_value());
    EXPECT_TRUE(error.starts_with(dir_.path().generic_string() + ": cannot read file")) << error;
}

TEST_F(JsonFileTest, ReportsSyntaxErrorsWithLineAndColumn) {
    std::string error;
    const auto broken = write("broken.json", "{\n  \"a\": [1, 2,]\n}");
    EXPECT_FALSE(JsonFile::read(broken, error).has_value());
    EXPECT_TRUE(error.starts_with(broken.generic_string() + ": parse error at line 2, column 14"))
        << error;

    const auto empty = write("empty.json", "");
    EXPECT_FALSE(JsonFile::read(empty, error).has_value());
    EXPECT_TRUE(error.starts_with(empty.generic_string() + ": parse error")) << error;
}

TEST(JsonFileParseTest, HostileTextIsRefusedWithTheReasonAndTheName) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "x.json: parse error at line 1, column 1"},
        {"{\"a\": \"\xFF\"}", "x.json: parse error at line 1, column 8"},
        {"[1e400]", "x.json: number overflow parsing '1e400'"},
        {std::string(129, '[') + std::string(129, ']'), "x.json: nested deeper than 128 levels"},
        {"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "x.json: nested deeper than 128 levels"},
        {"[1, 2] [3]", "x.json: parse error at line 1, column 8"},
        // The parser would stop at the NUL and take the object alone.
        {std::string("{\"a\": 1}\n\0\xFF]", 12), "x.json: parse error at line 2, column 1: a NUL"},
    };
    for (const auto& c : cases) {
        std::string error;
        // One text is over 200000 characters long, so a failure prints just its first 20.
        EXPECT_FALSE(JsonFile::parse("x.json", c.text, error)) << c.text.substr(0, 20);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
    std::string error;
    // The outer object, 126 arrays and the inner object make 1 + 126 + 1 = 128 levels.
    const auto deepest = JsonFile::parse(
        "x.json", "{\"a\":" + std::string(126, '[') + "{}" + std::string(126, ']') + "}", error);
    ASSERT_TRUE(deepest) << error; // the limit itself is allowed
    EXPECT_EQ(deepest->name(), "x.json");
}

TEST(JsonFileErrorTest, MessagesNameFileFieldAndValue) {
    const JsonFile file("content/x.json", nlohmann::json::object());
    EXPECT_EQ(file.error("expected an object"), "content/x.json: expected an object");
    EXPECT_EQ(file.error("magnitudes", "missing field"),
              "content/x.json: magnitudes: missing field");
    EXPECT_EQ(file.expected(json_entry("magnitudes", 3), "a string", 12),
              "content/x.json: magnitudes[3]: expected a string, got 12");
}

TEST(JsonFileErrorTest, DescribesValuesCompactlyAndCutsLongOnes) {
    EXPECT_EQ(describe_json("K"), "\"K\"");
    EXPECT_EQ(describe_json(nullptr), "null");
    EXPECT_EQ(describe_json(nlohmann::json::parse(R"({"a": [1, true]})")), R"({"a":[1,true]})");

    const std::string long_text(100, 'x');
    // 40 bytes are kept, the opening quote and 39 letters; the dots take the place of the rest,
    // closing quote included.
    EXPECT_EQ(describe_json(long_text), "\"" + std::string(39, 'x') + "...");
    // A cut that would split a two-byte character drops the whole character.
    const std::string accents = std::string(38, 'x') + "\xC3\xA9\xC3\xA9";
    // The quote and 38 letters fill 39 bytes, and the first accented letter would take bytes 40
    // and 41, across the cut.
    EXPECT_EQ(describe_json(accents), "\"" + std::string(38, 'x') + "...");
}

} // namespace
} // namespace engine
