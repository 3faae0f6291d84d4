// Random GUIDs: their form, and that the random source decides them.
#include "engine/core/guid.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Guid, IsThirtyTwoLowerCaseHexDigitsOfVersionFourAndFollowsTheSeed) {
    engine::SeededRandom first(7);
    engine::SeededRandom again(7);
    const std::string guid = engine::new_guid_hex(first);
    EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}")))
        << guid;
    EXPECT_EQ(engine::new_guid_hex(again), guid);
    EXPECT_NE(engine::new_guid_hex(first), guid);
}
