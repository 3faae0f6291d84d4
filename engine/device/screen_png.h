// Screen captures as PNG: an RGB image, its PNG encoding (our own encoder: one deflate block
// with fixed Huffman codes and LZ77 matches, enough for flat interface art), and writing it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Rows from the top, three bytes (red, green, blue) per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // An image of one colour.
    static RgbImage filled(int width, int height, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue);
    // Both sides above 0 and exactly width × height × 3 bytes.
    bool valid() const;
};

// The PNG file of `image` (8-bit RGB, not interlaced); empty when the image is not valid.
std::vector<std::uint8_t> encode_png(const RgbImage& image);

// Writes `image` as a PNG file at `path`, replacing any file there; false with `error` set
// ("<path>: <reason>") when the image is not valid or the file cannot be written.
bool write_png(const std::filesystem::path& path, const RgbImage& image, std::string& error);

// CRC-32 (ISO 3309) and Adler-32, the checksums of PNG chunks and zlib streams.
std::uint32_t png_crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

} // namespace engine
