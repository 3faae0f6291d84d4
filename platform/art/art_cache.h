// Drawn pictures kept in the cache folder, so that a start with nothing changed only reads them.
//
// One file per picture, "<folder>/<name>-<hash>.rgba", the hash (16 hex digits) taken over the
// drawing code's version, cairo's version and the picture's name, size and parameters: a changed
// parameter or drawing names another file, and the picture is drawn again. The file is a header
// ("FLORART1", width, height, the hash, a checksum of the pixels; little-endian) followed by the
// straight RGBA pixels: reading it back is a copy, with no image decoder. A file that is short,
// long, of another size or hash, or whose pixels fail the checksum is treated as missing.
#pragma once

#include "platform/art/picture_table.h"
#include "platform/art/rgba_image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace art {

class ArtCache {
public:
    explicit ArtCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The hash of a picture's drawing: its parameters and the code that draws them.
    static std::uint64_t hash(const Picture& picture);
    // Where the picture's file is (or would be).
    std::filesystem::path file_for(const Picture& picture) const;

    // The picture as last stored, or nothing when its file is missing or damaged.
    std::optional<RgbaImage> load(const Picture& picture) const;
    // Writes the picture's file (creating the folder) and removes the files of its earlier
    // drawings; false with `error` set ("<path>: <reason>") when it cannot be written.
    bool store(const Picture& picture, const RgbaImage& image, std::string& error) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    void remove_older(const Picture& picture, const std::filesystem::path& keep) const;

    std::filesystem::path folder_;
};

} // namespace art
