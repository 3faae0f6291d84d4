// PNG encoding of screen captures: the files are valid PNG (signature, chunks, CRCs, IHDR) and
// their image data inflates back to the pixels. The reader below is written independently of
// the encoder, from the PNG and deflate formats.
#include "engine/device/screen_png.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Computes the CRC-32 that PNG uses, one bit at a time and without a table, so that a mistake in
// the encoder's own CRC cannot hide by being shared. The register starts as all ones and is
// inverted at the end.
std::uint32_t bitwise_crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // Negating the low bit gives a mask of all ones when it is 1 and zero when it is 0, so
            // the polynomial is mixed in only when a one is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Reads four bytes with the most significant first, as PNG and the zlib trailer store numbers: 00
// 00 00 0D gives 13. at() throws when the bytes run out.
std::uint32_t read_u32(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes.at(at)} << 24) | (std::uint32_t{bytes.at(at + 1)} << 16) |
           (std::uint32_t{bytes.at(at + 2)} << 8) | bytes.at(at + 3);
}

// Inflates stored and fixed-Huffman blocks, which is all the encoder writes.
class Inflater {
public:
    // Only a reference to the input is kept, so the bytes must outlive the inflater.
    explicit Inflater(const Bytes& in) : in_(in) {}

    // Each block opens with one bit that marks the last block and two bits for its type. Blocks
    // append to the same output, so a match may reach back into an earlier block.
    Bytes run() {
        Bytes out;
        bool last = false;
        while (!last) {
            last = bits(1) == 1;
            const std::uint32_t type = bits(2);
            if (type == 0) {
                stored(out);
            } else if (type == 1) {
                fixed(out);
            } else {
                throw std::runtime_error("unexpected block type " + std::to_string(type));
            }
        }
        return out;
    }
    // Bytes consumed, counting a partly read last byte.
    std::size_t used() const { return bit_ == 0 ? byte_ : byte_ + 1; }

private:
    // Takes bits from the low end of each byte, the first one read becoming the lowest of the
    // result. From the byte 0x05, bits(1) gives 1 and then bits(2) gives 2. A count of 0 reads
    // nothing and gives 0, which the length and distance codes without extra bits rely on.
    std::uint32_t bits(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            // Checked for every bit, so a stream cut off in the middle of a value throws instead
            // of reading past the input.
            if (byte_ >= in_.size()) {
                throw std::runtime_error("deflate data ends early");
            }
            value |= static_cast<std::uint32_t>((in_[byte_] >> bit_) & 1u) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++byte_;
            }
        }
        return value;
    }
    // A stored block's length starts on a byte boundary, so the unread bits of the current byte
    // are dropped first.
    void stored(Bytes& out) {
        if (bit_ != 0) {
            bit_ = 0;
            ++byte_;
        }
        const std::uint32_t length = bits(16);
        const std::uint32_t complement = bits(16);
        // The length is followed by its own complement: a length of 5 must come with 0xFFFA. A
        // reader that had lost its place would almost surely fail here.
        if ((length ^ 0xFFFFu) != complement) {
            throw std::runtime_error("stored block length check fails");
        }
        for (std::uint32_t i = 0; i < length; ++i) {
            out.push_back(static_cast<std::uint8_t>(bits(8)));
        }
    }
    // Huffman codes arrive with their highest bit first, the reverse of what bits() assembles, so
    // the code is built one bit at a time. No code is the start of a longer one, so the first
    // range that matches at its length settles the symbol.
    int literal_symbol() {
        std::uint32_t code = 0;
        for (int length = 1; length <= 9; ++length) {
            code = (code << 1) | bits(1);
            // Seven-bit codes 0 to 23 are symbols 256 to 279; seven zero bits are therefore 256,
            // the end of the block.
            if (length == 7 && code <= 23) {
                return 256 + static_cast<int>(code);
            }
            // Eight-bit codes from 0x30 to 0xBF are the literals 0 to 143, so 0x30 is the byte 0.
            if (length == 8 && code >= 0x30 && code <= 0xBF) {
                return static_cast<int>(code - 0x30);
            }
            // The remaining eight-bit codes are length symbols 280 to 287.
            if (length == 8 && code >= 0xC0 && code <= 0xC7) {
                return 280 + static_cast<int>(code - 0xC0);
            }
            // Nine-bit codes hold the literals 144 to 255: 0x190 is 144 and 0x1FF is 255.
            if (length == 9 && code >= 0x190) {
                return 144 + static_cast<int>(code - 0x190);
            }
        }
        throw std::runtime_error("bad literal code");
    }
    // Decodes one fixed-Huffman block. A symbol below 256 is a byte, 256 ends the block, and a
    // higher one starts a match: a length, then a distance back into the output already produced.
    void fixed(Bytes& out) {
        // Indexed by symbol minus 257. Symbol 266 has index 9, with base 13 and one extra bit, so
        // it means a length of 13 or 14.
        static const int length_base[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int length_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int distance_base[] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        for (;;) {
            const int symbol = literal_symbol();
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256) {
                return;
            }
            const int l = symbol - 257;
            // The code can spell symbols 286 and 287, but they have no length, and the tables end
            // at index 28.
            if (l > 28) {
                throw std::runtime_error("bad length symbol");
            }
            const std::size_t length =
                static_cast<std::size_t>(length_base[l]) + bits(length_extra[l]);
            std::uint32_t d = 0;
            // Distance codes are always five bits here and also come highest bit first, so bits(5)
            // would give them reversed.
            for (int i = 0; i < 5; ++i) {
                d = (d << 1) | bits(1);
            }
            // Five bits can also spell 30 and 31, which lie past the end of the distance table.
            if (d > 29) {
                throw std::runtime_error("bad distance code");
            }
            // From code 4 on, every two codes add one extra bit. Code 10 has four, so its base of
            // 33 covers distances 33 to 48. Codes below 4 are split off because the unsigned
            // subtraction would wrap for 0 and 1.
            const int extra = d < 4 ? 0 : static_cast<int>(d / 2 - 1);
            const std::size_t distance = static_cast<std::size_t>(distance_base[d]) + bits(extra);
            // Must come before the copy, which indexes back from the end of the output. 32768 is
            // the furthest a deflate match may reach.
            if (distance > out.size() || distance > 32768) {
                throw std::runtime_error("distance reaches before the data");
            }
            // Copies byte by byte because a match may overlap its own output: distance 1 with
            // length 5 repeats the last byte five times. The output grows with each step, so the
            // source moves forward too.
            for (std::size_t i = 0; i < length; ++i) {
                out.push_back(out[out.size() - distance]);
            }
        }
    }

    const Bytes& in_;
    // The read position: the current byte, and the next bit in it from 0 to 7. When bit_ is 0,
    // nothing of that byte has been used.
    std::size_t byte_ = 0;
    int bit_ = 0;
};

struct DecodedPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes rows; // filter byte and pixels of each row
};

// Checks the file's structure as it reads it; any fault fails the test that called it.
std::optional<DecodedPng> read_png(const Bytes& png) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first because the comparison reads eight bytes of the file.
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return std::nullopt;
    }
    DecodedPng decoded;
    Bytes compressed;
    std::vector<std::string> types;
    // Chunks start right after the signature. Each one is a four-byte length, a four-byte type,
    // the body and a four-byte CRC, so it takes 12 bytes more than its body.
    std::size_t at = 8;
    while (at < png.size()) {
        const std::uint32_t length = read_u32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // Everything below reads the body and its CRC straight from the buffer, so a length that
        // is too large has to stop here.
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk " << type << " runs past the file";
            return std::nullopt;
        }
        const std::uint8_t* body = png.data() + at + 8;
        // The CRC covers the type and the body but not the length field, hence the start at the
        // type and the four extra bytes.
        EXPECT_EQ(read_u32(png, at + 8 + length), bitwise_crc32(png.data() + at + 4, length + 4))
            << "CRC of " << type;
        if (type == "IHDR") {
            EXPECT_EQ(length, 13u);
            decoded.width = read_u32(png, at + 8);
            decoded.height = read_u32(png, at + 12);
            EXPECT_EQ(Bytes(body + 8, body + 13), (Bytes{8, 2, 0, 0, 0}))
                << "8-bit RGB, deflate, standard filters, not interlaced";
        } else if (type == "IDAT") {
            // Image data may be split over several IDAT chunks; their bodies joined in file order
            // form one zlib stream.
            compressed.insert(compressed.end(), body, body + length);
        }
        types.push_back(type);
        at += 12 + length;
    }
    // The loop accepts chunks in any order, so the places of the first and last chunk are checked
    // afterwards.
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
    // The zlib wrapper alone takes six bytes, two before the deflate data and four after. This
    // also keeps the trimming below within range.
    if (compressed.size() < 6) {
        ADD_FAILURE() << "no image data";
        return std::nullopt;
    }
    EXPECT_EQ((compressed[0] & 0x0F), 8) << "deflate";
    // The two header bytes, read as one big-endian number, must be a multiple of 31. For example
    // 0x7801 is 30721, which is 31 times 991.
    EXPECT_EQ(((compressed[0] << 8) | compressed[1]) % 31, 0) << "zlib header check";
    const Bytes deflated(compressed.begin() + 2, compressed.end() - 4);
    Inflater inflater(deflated);
    try {
        decoded.rows = inflater.run();
    } catch (const std::exception& fault) {
        ADD_FAILURE() << fault.what();
        return std::nullopt;
    }
    // The inflater stops at the last block, so leftover bytes before the checksum would otherwise
    // go unnoticed.
    EXPECT_EQ(inflater.used(), deflated.size()) << "bytes after the deflate data";
    // Adler-32 covers the inflated bytes, not the compressed ones. The first sum starts at 1, the
    // second adds up the first after each byte, and both are reduced at every step so they cannot
    // overflow.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : decoded.rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(read_u32(compressed, compressed.size() - 4), (b << 16) | a) << "Adler-32";
    return decoded;
}

// Builds the bytes the image data should inflate to: for each row a filter byte of 0, meaning
// unfiltered, then its RGB bytes. A 3x2 image gives 2 * (1 + 9) = 20 bytes. An encoder using
// another row filter would fail the comparison even if its file were valid.
Bytes expected_rows(const RgbImage& image) {
    Bytes rows;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * y),
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)));
    }
    return rows;
}

// Makes a repeatable noise image. With repeat_rows at 3, rows 0, 3, 6 and so on are fresh and the
// others copy the row above; with 0 every row is fresh.
RgbImage patterned(int width, int height, std::uint32_t seed, int repeat_rows) {
    RgbImage image = RgbImage::filled(width, height, 0, 0, 0);
    std::uint32_t state = seed;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < stride; ++x) {
            std::uint8_t& byte = image.pixels[stride * static_cast<std::size_t>(y) + x];
            // Testing for zero first avoids a division by zero. Row 0 always has remainder 0, so
            // the copy never reaches above the image.
            if (repeat_rows > 0 && y % repeat_rows != 0) {
                byte = image.pixels[stride * static_cast<std::size_t>(y - 1) + x];
            } else {
                // The state wraps at 32 bits by design. The top byte is used because the low bits
                // of such a generator repeat after short periods.
                state = state * 1664525u + 1013904223u;
                byte = static_cast<std::uint8_t>(state >> 24);
            }
        }
    }
    return image;
}

TEST(ScreenPng, EncodedImagesAreValidPngThatInflateBackToTheirPixels) {
    struct Case {
        const char* name;
        RgbImage image;
    };
    // The sizes steer the encoder to different paths. Rows of 300 pixels take 901 bytes with the
    // filter byte, so a repeated row lies within reach of a match. Rows of 11000 pixels take 33001
    // bytes, more than the 32768 a match can span, so the row above is out of reach.
    const Case cases[] = {
        {"one pixel", RgbImage::filled(1, 1, 255, 0, 128)},
        {"one colour", RgbImage::filled(64, 48, 46, 125, 50)},
        {"noise", patterned(37, 23, 7, 0)},
        {"rows repeated in threes", patterned(300, 90, 11, 3)},
        {"rows longer than the match window", patterned(11000, 3, 5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = encode_png(c.image);
        const auto decoded = read_png(png);
        // Has to be an assertion that ends the test, since the lines below read the decoded value.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, static_cast<std::uint32_t>(c.image.width));
        EXPECT_EQ(decoded->height, static_cast<std::uint32_t>(c.image.height));
        EXPECT_TRUE(decoded->rows == expected_rows(c.image));
    }
}

TEST(ScreenPng, AFlatScreenStaysSmall) {
    const Bytes png = encode_png(RgbImage::filled(1080, 1920, 46, 125, 50));
    ASSERT_TRUE(read_png(png).has_value());
    // The longest match is 258 bytes and costs at least 13 bits with fixed codes, so these pixels
    // need about 39 KB at best. The limit holds only if the encoder uses long matches nearly
    // throughout.
    EXPECT_LT(png.size(), 64u * 1024u); // the raw pixels are 6 MB
}

TEST(ScreenPng, InvalidImagesAreRefused) {
    RgbImage short_of_pixels = RgbImage::filled(4, 4, 1, 2, 3);
    // A 4x4 image needs 48 bytes; dropping one leaves the dimensions plausible but the pixels too
    // few.
    short_of_pixels.pixels.pop_back();
    for (const RgbImage& image : {RgbImage{}, RgbImage::filled(0, 5, 1, 2, 3), short_of_pixels}) {
        EXPECT_TRUE(encode_png(image).empty());
    }
    std::string error;
    // An empty result is how encode_png refuses an image; write_png turns that case into a message
    // with the path, the size and the byte count.
    EXPECT_FALSE(write_png("unused.png", short_of_pixels, error));
    EXPECT_EQ(error, "unused.png: not a valid image (4x4, 47 bytes)");
}

TEST(ScreenPng, WritesTheFileAndReportsAFolderThatIsMissing) {
    const testing_support::TempDir dir("screen-png");
    const RgbImage image = patterned(5, 4, 3, 0);
    std::string error;
    ASSERT_TRUE(write_png(dir / "shot.png", image, error)) << error;
    std::ifstream in(dir / "shot.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The image is encoded a second time here, so the encoder has to give the same bytes for the
    // same pixels.
    EXPECT_EQ(written, encode_png(image));

    // The parent folder is not created on the way; a missing one is an error.
    EXPECT_FALSE(write_png(dir / "missing" / "shot.png", image, error));
    EXPECT_EQ(error, (dir / "missing" / "shot.png").generic_string() + ": cannot write file");
}

TEST(ScreenPng, ChecksumsMatchTheirKnownValues) {
    const std::string text = "123456789";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(png_crc32(data, text.size()), 0xCBF43926u);
    EXPECT_EQ(adler32(data, text.size()), 0x091E01DEu);
    // A CRC can be carried on over pieces.
    EXPECT_EQ(png_crc32(data + 4, 5, png_crc32(data, 4)), 0xCBF43926u);
}

} // namespace
} // namespace engine
