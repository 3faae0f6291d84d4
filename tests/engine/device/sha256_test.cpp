// SHA-256 and HMAC-SHA256 against published digests, at the lengths where the padding changes
// (a length that fits the last block, one that needs a block more) and keys past the block size.
#include "engine/device/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes two digits per byte, high half first, so a byte of 0x0a keeps its leading zero. The
// unsigned element type keeps both indexes between 0 and 15.
std::string hex_of(const engine::Sha256Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

TEST(Sha256, MatchesThePublishedDigestsAtEveryPaddingBoundary) {
    // Padding adds one marker byte and an eight-byte length, then fills up to a multiple of 64. So
    // 55 bytes fit one block exactly (55 + 1 + 8 = 64), while 56 need a second. The same step
    // comes at 119 and 120, from two blocks to three. 63, 64 and 65 surround a full block of data,
    // and the million bytes run through many blocks.
    const struct {
        std::string data;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // A failure prints the length instead of the data, which may be a million characters.
        EXPECT_EQ(hex_of(engine::sha256(c.data)), c.digest) << c.data.size() << " bytes";
    }
}

TEST(HmacSha256, MatchesThePublishedDigestsForShortBlockSizedAndLongKeys) {
    // HMAC fills a key shorter than the 64-byte block with zeros, uses one of exactly 64 bytes as
    // it is, and replaces a longer one by its digest. The three cases take one path each. The
    // bytes of the 131-byte key are negative where char is signed, so they also show that the key
    // is handled as raw bytes.
    const struct {
        std::string key;
        std::string message;
        const char* digest;
    } cases[] = {
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(64, 'k'), "m",
         "3b7a8d453e76edb519238a515105a57508d0f169f480ebeee120a9e7803289fa"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex_of(engine::hmac_sha256(c.key, c.message)), c.digest)
            << c.key.size() << "-byte key";
    }
}

} // namespace
