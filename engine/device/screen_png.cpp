// PNG files of screen captures.
#include "engine/device/screen_png.h"

#include "engine/device/screen_png_deflate.h"

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Turns an RGB image in memory into PNG bytes and saves them to disk. encode_png puts a filter
// byte before each row, has zlib_compress pack the rows, and appends the chunks in order through
// put_chunk. Each chunk ends in a checksum from png_crc32, which reads a table built at compile
// time. write_png wraps the encoder with error messages, and adler32 serves the zlib stream built
// by the compressor.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Eight steps work one byte through the bit-reversed polynomial. For n = 128, seven shifts
        // bring c down to 1 and the eighth leaves 0xEDB88320.
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = make_crc_table();

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// Length, type, data, and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type,
               const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index, not a pointer, because the inserts below may reallocate the buffer.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, png_crc32(out.data() + type_at, out.size() - type_at));
}

} // namespace

RgbImage RgbImage::filled(int width, int height, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
    RgbImage image;
    // A negative side becomes 0, so the casts below cannot wrap to a huge size; the result then
    // has no pixels and fails valid().
    image.width = width > 0 ? width : 0;
    image.height = height > 0 ? height : 0;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height) * 3);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        image.pixels[i] = red;
        image.pixels[i + 1] = green;
        image.pixels[i + 2] = blue;
    }
    return image;
}

bool RgbImage::valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

std::uint32_t png_crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Inverting on entry undoes the inversion on return, so passing an earlier result as `crc`
    // continues that checksum over the next bytes. With no bytes, `crc` comes back unchanged.
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half. The single
    // byte 5 gives a = 6 and b = 6, hence 0x00060006; empty input gives 1.
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encode_png(const RgbImage& image) {
    if (!image.valid()) {
        return {};
    }
    // Every row starts with its filter type: 0, the bytes as they are.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> rows;
    // One extra byte per row: a 2 × 2 image has a stride of 6 and takes 14 bytes.
    rows.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * y);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }

    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(image.width));
    put_u32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter set, flat

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_compress(rows.data(), rows.size()));
    put_chunk(png, "IEND", {});
    return png;
}

bool write_png(const std::filesystem::path& path, const RgbImage& image, std::string& error) {
    // Checked before the file is opened, so an invalid image leaves an existing file as it was.
    if (!image.valid()) {
        error = path.generic_string() + ": not a valid image (" + std::to_string(image.width) +
                "x" + std::to_string(image.height) + ", " + std::to_string(image.pixels.size()) +
                " bytes)";
        return false;
    }
    const std::vector<std::uint8_t> png = encode_png(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so the one test below covers a failed open, write or
    // flush.
    out.close();
    if (!out) {
        error = path.generic_string() + ": cannot write file";
        return false;
    }
    return true;
}

} // namespace engine
