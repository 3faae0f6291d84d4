// The cache of drawn pictures.
#include "platform/art/art_cache.h"

#include "platform/art/drawing_version.h"

#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace art {
namespace {

// Stores each picture as a fixed header and raw pixels, and accepts a file only if all of it
// matches the picture asked for. hash() feeds both the file name and the header, so load, store
// and remove_older agree on which file is current. store writes the new file completely before it
// deletes older ones. The only member is the folder path; everything else is worked out again on
// each call.
constexpr std::array<char, 8> kMagic = {'F', 'L', 'O', 'R', 'A', 'R', 'T', '1'};
// The magic is at 0, width at 8, height at 12, hash at 16 and checksum at 24, 32 bytes in all.
// load reads at these offsets, so they must change together with the order of the put calls in
// store.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 + 8;
constexpr std::string_view kExtension = ".rgba";

// Takes the running hash and returns it extended, so calls can be chained over several parts. The
// cast to unsigned char stops a negative char from being sign-extended into the upper bits.
std::uint64_t fnv1a(std::uint64_t h, std::string_view text) {
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// A checksum of the pixels, eight bytes at a time: any flipped or shifted byte changes it.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // Copied with memcpy because `data` need not be aligned for a 64-bit read.
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        // Multiplication carries bits only upwards; the shift brings the high ones back down.
        h ^= h >> 29;
    }
    // The bytes left after the last whole word: 3 x 3 pixels are 36 bytes, four words and then
    // these 4.
    for (; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001B3ull;
    }
    return h ^ (h >> 32);
}

// Lowest byte first, whatever the machine's own order: 258 in 4 bytes is written as 2, 1, 0, 0.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

// The inverse of put. Each byte is widened before the shift, because shifting an int by up to 56
// bits would be undefined.
std::uint64_t get(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

std::string hex16(std::uint64_t value) {
    // Sixteen digits and the terminator. The zero padding keeps the length fixed, which
    // remove_older counts on.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::uint64_t ArtCache::hash(const Picture& picture) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Each part is closed by a separator so that ("ab", "c") and ("a", "bc") differ.
    for (const std::string_view part :
         {kDrawingVersion, std::string_view(cairo_version_string()), std::string_view(picture.name),
          std::string_view(picture.parameters)}) {
        h = fnv1a(h, part);
        h = fnv1a(h, "\x1F");
    }
    // The "x" keeps 12 by 3 apart from 1 by 23.
    return fnv1a(h, std::to_string(picture.width) + "x" + std::to_string(picture.height));
}

std::filesystem::path ArtCache::file_for(const Picture& picture) const {
    return folder_ / (picture.name + "-" + hex16(hash(picture)) + std::string(kExtension));
}

std::optional<RgbaImage> ArtCache::load(const Picture& picture) const {
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // Opened at the end so that tellg gives the file's size.
    std::ifstream in(file_for(picture), std::ios::binary | std::ios::ate);
    // Sizes of 0 or less are refused before `pixels` is used, since a negative side would have
    // made it meaningless.
    if (!in || picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    // An exact match, tested before the pixels are allocated: a 10 x 10 picture needs 32 + 400 =
    // 432 bytes.
    if (size != static_cast<std::streamoff>(kHeaderSize + pixels)) {
        return std::nullopt;
    }
    in.seekg(0);
    std::array<std::uint8_t, kHeaderSize> header{};
    RgbaImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels.resize(pixels);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !in.read(reinterpret_cast<char*>(image.pixels.data()),
                 static_cast<std::streamsize>(pixels))) {
        return std::nullopt;
    }
    // The header is compared with the picture, never used as a source of sizes. The stored hash
    // also catches a file that was given another picture's name.
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0 ||
        get(header.data() + 8, 4) != static_cast<std::uint64_t>(picture.width) ||
        get(header.data() + 12, 4) != static_cast<std::uint64_t>(picture.height) ||
        get(header.data() + 16, 8) != hash(picture) ||
        get(header.data() + 24, 8) != checksum(image.pixels.data(), image.pixels.size())) {
        return std::nullopt;
    }
    return image;
}

bool ArtCache::store(const Picture& picture, const RgbaImage& image, std::string& error) const {
    const std::filesystem::path file = file_for(picture);
    if (!image.valid() || image.width != picture.width || image.height != picture.height) {
        error = file.generic_string() + ": the image does not have the picture's size";
        return false;
    }
    std::error_code failure;
    // An existing folder is not an error but makes the call return false, so `failure` is tested
    // and not the result.
    std::filesystem::create_directories(folder_, failure);
    if (failure) {
        error = folder_.generic_string() + ": cannot create the folder: " + failure.message();
        return false;
    }
    std::vector<std::uint8_t> header(kMagic.begin(), kMagic.end());
    put(header, static_cast<std::uint64_t>(image.width), 4);
    put(header, static_cast<std::uint64_t>(image.height), 4);
    put(header, hash(picture), 8);
    put(header, checksum(image.pixels.data(), image.pixels.size()), 8);
    // Written beside the final name and moved over it, so that a reader never meets half a file.
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()),
                  static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  static_cast<std::streamsize>(image.pixels.size()));
        // A failed write stays recorded in the stream, and closing flushes what is still buffered,
        // so one test after close covers every step.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, failure);
            error = file.generic_string() + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(partial, file, failure);
    if (failure) {
        std::filesystem::remove(partial, failure);
        error = file.generic_string() + ": cannot be written: " + failure.message();
        return false;
    }
    // Only once the new file is in place, so a failed store leaves the earlier drawings alone.
    remove_older(picture, file);
    return true;
}

void ArtCache::remove_older(const Picture& picture, const std::filesystem::path& keep) const {
    // "<name>-" then 16 hex digits then ".rgba": exactly this picture's files, not those of a
    // picture whose name merely starts with the same letters.
    const std::string prefix = picture.name + "-";
    // For a picture named "rose" this is 5 + 16 + 5 = 26 characters.
    const std::size_t length = prefix.size() + 16 + kExtension.size();
    std::error_code failure;
    // Collected first and removed after the walk, because whether a directory iterator notices
    // files deleted during it is unspecified.
    std::vector<std::filesystem::path> older;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, failure)) {
        const std::string name = entry.path().filename().string();
        // The first character after the prefix that is not a hex digit must be the extension's
        // dot, which proves that all sixteen in between are digits.
        if (name.size() == length && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0 &&
            name.find_first_not_of("0123456789abcdef", prefix.size()) ==
                name.size() - kExtension.size() &&
            entry.path() != keep) {
            older.push_back(entry.path());
        }
    }
    for (const auto& path : older) {
        // A failure is ignored: a leftover has another hash in its name, so load does not open it
        // for this picture.
        std::filesystem::remove(path, failure);
    }
}

} // namespace art
