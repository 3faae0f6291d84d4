// The strict UTF-8 check that outside text passes before the game keeps it.
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(Utf8, FindsTheFirstByteThatIsNotPartOfValidUtf8) {
    const struct {
        std::string text;
        std::optional<std::size_t> invalid_at;
    } cases[] = {
        {"", std::nullopt},
        {"tap ItemGeneratorButton", std::nullopt},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB1", std::nullopt}, // é, €, a seedling
        {"\xF4\x8F\xBF\xBF", std::nullopt},                          // U+10FFFF, the last
        {"tap \xFF", 4},
        {"ab\xC3", 2},                 // cut short at the end
        {"\xC3(", 0},                  // a continuation byte missing
        {"\x80", 0},                   // a continuation byte alone
        {"\xC0\xAF", 0},               // an overlong "/"
        {"\xE0\x80\xAF", 0},           // the same, three bytes long
        {"x\xED\xA0\x80", 1},          // a surrogate, U+D800
        {"\xF4\x90\x80\x80", 0},       // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0},   // a five-byte form
        {"ok\xE2\x82\xAC\xE2\x82", 5}, // a good character, then a cut one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(find_invalid_utf8(c.text), c.invalid_at) << c.text;
    }
    EXPECT_EQ(describe_invalid_utf8("tap \xFF", 4), "byte 0xFF at offset 4");
}

} // namespace
} // namespace engine
