// SHA-256 and HMAC-SHA256.
#include "engine/device/sha256.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

// Hashes bytes in memory, plain or under a key. The hash object gathers input into 64-byte blocks,
// and each full block is folded into eight state words. Finishing pads the last block, appends the
// message length and reads the digest out of those words. The keyed hash runs two such objects,
// the second over the digest of the first.
constexpr std::size_t kShaBlock = 64;

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> kShaRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// One object hashes one message: any number of update() calls, then finish() once, since finishing
// pads the block and does not reset the state. Between calls filled_ stays below 64, because a
// full block is compressed at once.
class Sha256 {
public:
    void update(std::string_view data) {
        for (const char c : data) {
            block_[filled_++] = static_cast<unsigned char>(c);
            if (filled_ == kShaBlock) {
                compress();
            }
        }
        length_ += data.size();
    }

    Sha256Digest finish() {
        const std::uint64_t bits = length_ * 8;
        // The marker byte always fits, as filled_ is below 64 here.
        block_[filled_++] = 0x80;
        // A 55-byte tail plus the marker fills 56 bytes and leaves exactly the 8 for the length; a
        // 56-byte tail needs a second block.
        if (filled_ > kShaBlock - 8) { // no room left for the length: one more block
            while (filled_ < kShaBlock) {
                block_[filled_++] = 0;
            }
            compress();
        }
        while (filled_ < kShaBlock - 8) {
            block_[filled_++] = 0;
        }
        // The length in bits, most significant byte first, fills bytes 56 to 63.
        for (int shift = 56; shift >= 0; shift -= 8) {
            block_[filled_++] = static_cast<unsigned char>(bits >> shift);
        }
        compress();
        Sha256Digest digest{};
        for (std::size_t i = 0; i < state_.size(); ++i) {
            for (std::size_t byte = 0; byte < 4; ++byte) {
                // Each word goes out most significant byte first: 0x6a09e667 would give 6a, 09,
                // e6, 67.
                digest[i * 4 + byte] = static_cast<unsigned char>(state_[i] >> (24 - 8 * byte));
            }
        }
        return digest;
    }

private:
    void compress() {
        std::array<std::uint32_t, 64> w{};
        for (std::size_t t = 0; t < 16; ++t) {
            w[t] = std::uint32_t{block_[t * 4]} << 24 | std::uint32_t{block_[t * 4 + 1]} << 16 |
                   std::uint32_t{block_[t * 4 + 2]} << 8 | std::uint32_t{block_[t * 4 + 3]};
        }
        // Stretches the 16 words of the block to 64. Each new word depends on those 2, 7, 15 and
        // 16 places back, so they must be computed in rising order.
        for (std::size_t t = 16; t < 64; ++t) {
            const std::uint32_t s0 =
                std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const std::uint32_t s1 =
                std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        // These are copies: state_ has to keep its old values until the rounds are added to it
        // below.
        auto [a, b, c, d, e, f, g, h] = state_;
        for (std::size_t t = 0; t < 64; ++t) {
            const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
            // Takes the bit of f where e has a 1 and the bit of g where it has a 0.
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t first = h + s1 + choice + kShaRounds[t] + w[t];
            const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
            // Each bit is the value that at least two of a, b and c share.
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            // The order matters: each variable takes its neighbour's old value before that
            // neighbour changes, and `first` has already used the old h.
            h = g;
            g = f;
            f = e;
            e = d + first;
            d = c;
            c = b;
            b = a;
            a = first + s0 + majority;
        }
        const std::array<std::uint32_t, 8> worked{a, b, c, d, e, f, g, h};
        for (std::size_t i = 0; i < state_.size(); ++i) {
            // Adds the result to the state from before this block; unsigned overflow wraps modulo
            // 2^32, as the algorithm requires.
            state_[i] += worked[i];
        }
        filled_ = 0;
    }

    // The first 32 bits of the fractional parts of the square roots of the first 8 primes.
    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, kShaBlock> block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0; // bytes
};

// A view without a copy, so `bytes` must outlive its use. The explicit count lets zero bytes pass
// as data.
std::string_view as_text(const unsigned char* bytes, std::size_t count) {
    return {reinterpret_cast<const char*>(bytes), count};
}

} // namespace

Sha256Digest sha256(std::string_view data) {
    Sha256 hash;
    hash.update(data);
    return hash.finish();
}

Sha256Digest hmac_sha256(std::string_view key, std::string_view message) {
    // Starts as zeros, so a shorter key is padded to the block size. A 64-byte key is used as it
    // is, while a 65-byte key becomes its 32-byte digest followed by 32 zeros.
    std::array<unsigned char, kShaBlock> block_key{};
    if (key.size() > kShaBlock) {
        const Sha256Digest hashed = sha256(key);
        std::copy(hashed.begin(), hashed.end(), block_key.begin());
    } else {
        std::copy(key.begin(), key.end(), block_key.begin());
    }
    std::array<unsigned char, kShaBlock> inner_pad{};
    std::array<unsigned char, kShaBlock> outer_pad{};
    // Two different constants give the inner and outer hash different first blocks from the same
    // key.
    for (std::size_t i = 0; i < kShaBlock; ++i) {
        inner_pad[i] = block_key[i] ^ 0x36;
        outer_pad[i] = block_key[i] ^ 0x5c;
    }
    Sha256 inner;
    inner.update(as_text(inner_pad.data(), inner_pad.size()));
    inner.update(message);
    const Sha256Digest inner_digest = inner.finish();
    Sha256 outer;
    outer.update(as_text(outer_pad.data(), outer_pad.size()));
    // The outer hash covers the inner digest, not the message, so the inner one must be finished
    // first.
    outer.update(as_text(inner_digest.data(), inner_digest.size()));
    return outer.finish();
}

} // namespace engine
