// Password hashes and secret comparisons.
#include "server/auth/password_hash.h"
#include "server/auth/secure_random.h"

#include <gtest/gtest.h>

namespace {

using namespace backend_service::auth;

// Checks that password hashes are salted and verify only their own password, and that random
// secrets have fixed sizes and match only in full.
TEST(PasswordHash, IsSaltedArgon2idThatVerifiesOnlyTheSamePassword) {
    const auto limits = PasswordLimits::cheapest();
    const std::string first = hash_password("correct horse", limits);
    const std::string second = hash_password("correct horse", limits);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(first.rfind("$argon2id$", 0), 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(verify_password(first, "correct horse"));
    EXPECT_FALSE(verify_password(first, "correct horsE"));
    EXPECT_FALSE(verify_password("not a hash", "correct horse"));
}

TEST(SecureRandom, SecretsAreLongUniqueAndComparedWhole) {
    const std::string a = random_hex(32);
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, random_hex(32));
    EXPECT_EQ(random_id().size(), 16u);
    EXPECT_EQ(secret_digest(a).size(), 32u);
    EXPECT_TRUE(secrets_equal(a, a));
    // The 63 characters present all match, so a comparison that stopped at the shorter length
    // would wrongly succeed.
    EXPECT_FALSE(secrets_equal(a, a.substr(0, 63)));
    EXPECT_FALSE(secrets_equal("", a));
}

} // namespace
