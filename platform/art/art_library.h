// The game's art by picture name: every picture of the table (board pieces, icons, interface
// pieces and one plant sprite per catalogue level), each read from the cache folder when its
// drawing has not changed, drawn with cairo (and stored for the next start) otherwise.
#pragma once

#include "platform/art/art_cache.h"
#include "platform/art/picture_table.h"
#include "platform/art/plant_picture.h"
#include "platform/art/rgba_image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct ArtImage {
    std::string name;
    RgbaImage image;
};

// What a load did: how many pictures came from the cache, how many were drawn, and the
// problems met (a cache file that could not be written, a picture cairo could not draw).
struct ArtReport {
    int loaded = 0;
    int drawn = 0;
    std::vector<std::string> problems;
};

class ArtLibrary {
public:
    // `plants` are the catalogue's pictures in level order; an empty `cache_folder` keeps no
    // files and draws every picture.
    ArtLibrary(std::vector<PlantPicture> plants, std::filesystem::path cache_folder);

    // Every picture name, fixed pictures first, then "plant_01" onwards.
    std::vector<std::string> names() const;

    // One picture by name, or nothing for a name the table does not hold.
    std::optional<RgbaImage> image(std::string_view name);
    // Every picture, in the order of names(). Pictures not in the cache are drawn on up to
    // `threads` threads, 0 meaning one per core (each picture on its own cairo surface and
    // context, which cairo allows from any thread); all are done when this returns.
    std::vector<ArtImage> all(int threads = 0);

    const ArtReport& report() const { return report_; }

private:
    RgbaImage obtain(const Picture& picture, bool& drawn, std::string& problem) const;

    std::vector<Picture> pictures_;
    std::optional<ArtCache> cache_;
    ArtReport report_;
};

} // namespace art
