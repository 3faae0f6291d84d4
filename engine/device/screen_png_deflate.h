// The zlib stream inside a PNG: one deflate block with the fixed Huffman codes, LZ77 matches
// found through hash chains. Long runs of one colour, and rows that repeat the row above,
// become long matches, so flat interface art stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A complete zlib stream (header, deflate data, Adler-32) of `size` bytes at `data`.
std::vector<std::uint8_t> zlib_compress(const std::uint8_t* data, std::size_t size);

} // namespace engine
