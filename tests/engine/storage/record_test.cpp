// Records as JSON: declaration order, the shortest float, enums as integers, nested records and
// arrays; missing members keep defaults and a wrong member is named.
#include "engine/storage/record.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The numbers are what ends up in the saved text, so changing one changes the meaning of records
// already written.
enum class Kind { Plant = 0, Box = 1, Gem = 2 };

// A record lists its members in record_fields, each as a JSON name and a member pointer. The order
// of the tuple is the order in which they are written.
struct Slot {
    int level = 1;
    Kind kind = Kind::Plant;
    bool operator==(const Slot&) const = default;
    static constexpr auto record_fields() {
        return std::tuple{engine::field("level", &Slot::level), engine::field("kind", &Slot::kind)};
    }
};

struct Owner {
    struct UserData {
        std::string name = "ana";
        float ratio = 0.1f;
        double total = 1e21;
        // 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
        // point would lose the last digit.
        std::int64_t big = 9'007'199'254'740'993;
        // Above the signed 8-bit range, and it must be written as a number rather than as a
        // character.
        std::uint8_t small = 200;
        bool on = true;
        std::vector<Slot> slots{Slot{}, Slot{3, Kind::Box}};
        Slot favourite{7, Kind::Gem};
        bool operator==(const UserData&) const = default;

        static constexpr std::string_view record_key() { return "Owner+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("name", &UserData::name),
                              engine::field("ratio", &UserData::ratio),
                              engine::field("total", &UserData::total),
                              engine::field("big", &UserData::big),
                              engine::field("small", &UserData::small),
                              engine::field("on", &UserData::on),
                              engine::field("slots", &UserData::slots),
                              engine::field("favourite", &UserData::favourite)};
        }
    };
};

using Data = Owner::UserData;

// The expected text is compared byte for byte, so member order, spacing and number form are all
// part of the saved format. The 0.1 also shows that a float is not widened to a double's longer
// digits.
TEST(Record, WritesMembersInDeclarationOrderAndReadsThemBack) {
    const Data data;
    const std::string text = engine::write_record(data);
    EXPECT_EQ(text, R"({"name":"ana","ratio":0.1,"total":1e+21,"big":9007199254740993,)"
                    R"("small":200,"on":true,"slots":[{"level":1,"kind":0},{"level":3,"kind":1}],)"
                    R"("favourite":{"level":7,"kind":2}})");
    EXPECT_EQ(engine::record_key<Data>(), "Owner+UserData");
    std::string error;
    EXPECT_EQ(engine::read_record<Data>(text, error), data) << error;
}

TEST(Record, FloatsReadBackExactlyFromTheirShortestForm) {
    // Covers the ends of the range, the largest float and the smallest denormal, besides 1/3,
    // which has no finite binary form. 16777217 is already rounded to 16777216 as a float literal,
    // and it is that value that must return.
    for (const float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f, -2.5f}) {
        Data data;
        data.ratio = value;
        std::string error;
        const auto read = engine::read_record<Data>(engine::write_record(data), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->ratio, value);
    }
}

// The reader starts from a default Data and overwrites what the text holds. A name it does not
// know is skipped without an error.
TEST(Record, MissingMembersKeepTheDefaults) {
    std::string error;
    const auto read = engine::read_record<Data>(R"({"small":5,"unknown":1})", error);
    ASSERT_TRUE(read) << error;
    Data expected;
    expected.small = 5;
    EXPECT_EQ(*read, expected);
}

// The messages carry the path to the member, such as slots[0].level, and the value found. 256 and
// -1 lie just outside an 8-bit unsigned member on either side. In the last case the shown value
// stops after 40 bytes, right before a two-byte character.
TEST(Record, AWrongMemberIsNamedAndNothingIsApplied) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{not json", "not valid JSON: parse error at line 1, column 3: syntax error while "
                      "parsing object key - invalid literal; last read: '{no'; expected string "
                      "literal"},
        {"", "not valid JSON: parse error at line 1, column 1: syntax error while parsing value "
             "- unexpected end of input; expected '[', '{', or a literal"},
        {std::string(200, '[') + std::string(200, ']'),
         "not valid JSON: nested deeper than 128 levels"},
        {"[1]", "record: expected an object, got [1]"},
        {R"({"name":5})", "name: expected a string, got 5"},
        {R"({"small":256})", "small: expected an integer in range, got 256"},
        {R"({"small":-1})", "small: expected an integer in range, got -1"},
        {R"({"on":1})", "on: expected true or false, got 1"},
        {R"({"ratio":"x"})", "ratio: expected a number, got \"x\""},
        // Past a float's range it would be infinity, saved as null.
        {R"({"ratio":1e39})", "ratio: expected a number in range, got 1e+39"},
        {R"({"slots":[{"level":1.5}]})", "slots[0].level: expected an integer in range, got 1.5"},
        {R"({"favourite":3})", "favourite: expected an object, got 3"},
        // A wrong value is shown cut short, never split inside a character.
        {R"({"name":[")" + std::string(38, 'x') + "\xC3\xA9\"]}",
         "name: expected a string, got [\"" + std::string(38, 'x') + "..."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::read_record<Data>(c.text, error)) << c.text;
        // The whole message is compared, so rewording an error in the reader means changing the
        // table too.
        EXPECT_EQ(error, c.error);
    }
    Data kept;
    std::string error;
    EXPECT_FALSE(
        engine::record_from_json(nlohmann::json::parse(R"({"name":"bo","on":2})"), kept, error));
    // "bo" was valid and "name" comes before "on" in the record, yet it is not kept: the target
    // changes only when every member has been read.
    EXPECT_EQ(kept.name, "ana");
}

} // namespace
