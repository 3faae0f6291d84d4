// Random GUIDs: their form, and that the random source decides them.
#include "engine/core/guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool LowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// 32 lower-case hexadecimal digits, the version digit 4 and the variant 8, 9, a or b in place.
bool VersionFourHex(const std::string& guid) {
    return guid.size() == 32 && std::all_of(guid.begin(), guid.end(), LowerHex) &&
           guid[12] == '4' && std::string("89ab").find(guid[16]) != std::string::npos;
}

} // namespace

TEST(Guid, IsThirtyTwoLowerCaseHexDigitsOfVersionFourAndFollowsTheSeed) {
    engine::SeededRandom first(7);
    engine::SeededRandom again(7);
    const std::string guid = engine::new_guid_hex(first);
    EXPECT_TRUE(VersionFourHex(guid)) << guid;
    EXPECT_EQ(engine::new_guid_hex(again), guid);
    EXPECT_NE(engine::new_guid_hex(first), guid);
}
