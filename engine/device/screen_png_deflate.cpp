// Deflate with fixed Huffman codes (RFC 1951, block type 1) in a zlib wrapper (RFC 1950).
#include "engine/device/screen_png_deflate.h"

#include "engine/device/screen_png.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Compresses bytes into a zlib stream in a single pass. deflate_fixed looks up earlier positions
// that start with the same three bytes, takes the longest match it finds there, and writes either
// that match or one literal. Everything it writes goes through a BitWriter, which holds back bits
// until they fill a byte. The writer therefore has to be flushed before zlib_compress appends the
// checksum straight to the same vector.
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kMaxChain = 32; // candidates tried per position: enough for flat art
constexpr int kHashBits = 15;

// Entry i belongs to symbol 257 + i and covers the lengths from its base up to what its extra bits
// can add. Length 258 has its own last entry without extra bits, although 227 + 31 would reach it
// too.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Packs bits from the least significant end, as deflate wants.
class BitWriter {
public:
    // Keeps a reference, so the vector must outlive the writer.
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void bits(std::uint32_t value, int count) {
        // At most 7 bits are left over from earlier calls, so the 13 extra bits of the longest
        // distances still fit the 32-bit buffer. `value` must have no bits above `count`, or they
        // would spill into what is written next.
        buffer_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFFu));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t value, int length) {
        std::uint32_t reversed = 0;
        // Reversing lets bits() send the top bit first: the 3-bit code 110 becomes 011.
        for (int i = 0; i < length; ++i) {
            reversed = (reversed << 1) | ((value >> i) & 1u);
        }
        bits(reversed, length);
    }
    void flush() {
        // The unused high bits of the last byte stay zero.
        if (filled_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFFu));
        }
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed code table: literals up to 143 take 8 bits and the other literals 9, while the end
// marker 256 and the shorter lengths take 7. Symbol 65 becomes 0x71 in 8 bits, and 256 becomes
// seven zero bits.
void write_symbol(BitWriter& writer, int symbol) {
    if (symbol <= 143) {
        writer.code(0x30u + static_cast<std::uint32_t>(symbol), 8);
    } else if (symbol <= 255) {
        writer.code(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    } else if (symbol <= 279) {
        writer.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        writer.code(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
    }
}

// The index of the last base not above `value`.
template <std::size_t N> int code_index(const std::array<int, N>& bases, int value) {
    // `value` must not be below the first base, or the result is -1. Length 12 lies between the
    // bases 11 and 13 and gives index 8.
    const auto after = std::upper_bound(bases.begin(), bases.end(), value);
    return static_cast<int>(after - bases.begin()) - 1;
}

// Length 12 at distance 6 is written as symbol 265 with extra bit 1 (12 - 11), then distance code
// 4 with extra bit 1 (6 - 5). Codes go through code() and extra bits through bits(), because their
// bit orders differ.
void write_match(BitWriter& writer, int length, int distance) {
    const int l = code_index(kLengthBase, length);
    write_symbol(writer, 257 + l);
    writer.bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    const int d = code_index(kDistanceBase, distance);
    writer.code(static_cast<std::uint32_t>(d), 5);
    writer.bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// Reads three bytes, so callers check that they exist. Different triples can share a hash, which
// is why the search compares the bytes themselves.
std::uint32_t hash_at(const std::uint8_t* at) {
    const std::uint32_t h = (static_cast<std::uint32_t>(at[0]) << 10) ^
                            (static_cast<std::uint32_t>(at[1]) << 5) ^ at[2];
    return h & ((1u << kHashBits) - 1u);
}

void deflate_fixed(const std::uint8_t* data, std::size_t size, BitWriter& writer) {
    writer.bits(1, 1); // the last block
    writer.bits(1, 2); // fixed Huffman codes
    constexpr std::ptrdiff_t kNone = -1;
    // Holds the newest position for each hash; `previous` leads from a position to the next older
    // one with the same hash.
    std::vector<std::ptrdiff_t> head(std::size_t{1} << kHashBits, kNone);
    std::vector<std::ptrdiff_t> previous(kWindow, kNone); // by position modulo the window
    const auto insert = [&](std::size_t at) {
        if (at + kMinMatch <= size) {
            std::ptrdiff_t& first = head[hash_at(data + at)];
            // The old head must be saved here before the next line overwrites it.
            previous[at % kWindow] = first;
            first = static_cast<std::ptrdiff_t>(at);
        }
    };

    std::size_t at = 0;
    while (at < size) {
        std::size_t best_length = 0;
        std::size_t best_distance = 0;
        if (at + kMinMatch <= size) {
            // Stops the comparison at the end of the input as well as at the longest length
            // deflate can express.
            const std::size_t limit = std::min(kMaxMatch, size - at);
            std::ptrdiff_t candidate = head[hash_at(data + at)];
            for (int tries = 0; candidate != kNone && tries < kMaxChain; ++tries) {
                const auto from = static_cast<std::size_t>(candidate);
                // Chains run from newer to older positions, so every later candidate would be
                // farther away still.
                if (at - from > kWindow) {
                    break;
                }
                std::size_t length = 0;
                // The match may run past `at` into the bytes it describes. Ten equal bytes become
                // one literal and a match of length 9 at distance 1.
                while (length < limit && data[from + length] == data[at + length]) {
                    ++length;
                }
                // Only a longer match replaces the best one, so among equal lengths the nearest
                // wins.
                if (length > best_length) {
                    best_length = length;
                    best_distance = at - from;
                    if (length == limit) {
                        break;
                    }
                }
                const std::ptrdiff_t older = previous[from % kWindow];
                if (older >= candidate) {
                    break; // the slot was reused by a newer position: the chain ends here
                }
                candidate = older;
            }
        }
        if (best_length >= kMinMatch) {
            write_match(writer, static_cast<int>(best_length), static_cast<int>(best_distance));
            // Positions inside the match are entered too, so later matches can start in the middle
            // of it.
            for (std::size_t i = 0; i < best_length; ++i) {
                insert(at + i);
            }
            at += best_length;
        } else {
            write_symbol(writer, data[at]);
            insert(at);
            ++at;
        }
    }
    write_symbol(writer, 256); // end of block
    writer.flush();
}

} // namespace

// Empty input still gives a complete stream of eight bytes: two of header, two holding the empty
// block, and four of checksum.
std::vector<std::uint8_t> zlib_compress(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out = {0x78, 0x01}; // deflate, 32 KiB window, no dictionary
    BitWriter writer(out);
    deflate_fixed(data, size, writer);
    // Taken over the uncompressed input and stored most significant byte first, unlike the deflate
    // bits.
    const std::uint32_t check = adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((check >> shift) & 0xFFu));
    }
    return out;
}

} // namespace engine
