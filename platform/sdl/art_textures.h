// The game's art in the window's texture cache: every picture of the art library (read back from
// its cache folder, or drawn and stored there) uploaded under its picture name, and the gold
// and gem icons once more as rich text's inline icons "<sprite=0>" (the currency icon of
// Coin::ToString) and "<sprite=1>" (the gems of a reward).
// Done once, on the main thread, before the first frame.
#pragma once

#include "platform/art/plant_picture.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace sdl {

class TextureCache;

// What the upload did.
struct ArtUpload {
    int loaded = 0;         // pictures read back from the cache folder
    int drawn = 0;          // pictures drawn (not in the cache, or changed)
    int uploaded = 0;       // textures made
    double megabytes = 0.0; // the pixels uploaded
    // What went wrong and did not stop the pictures from showing (a cache that cannot be
    // written), and pictures SDL could not make a texture of (drawn as placeholders).
    std::vector<std::string> problems;
};

// The pictures the inline icons "<sprite=N>" show, by N.
inline constexpr std::array<const char*, 2> kTextIconPictures{"icon_gold", "icon_gem"};

// Obtains every picture for `plants` (the catalogue's pictures in level order) through the art
// cache in `cache_folder` (empty: no cache, everything drawn) on up to `threads` threads (0:
// one per core), and puts each into `textures` on the calling thread.
ArtUpload upload_art(TextureCache& textures, std::vector<art::PlantPicture> plants,
                     const std::filesystem::path& cache_folder, int threads = 0);

// One line on what the upload did, for the log.
std::string describe(const ArtUpload& upload);

} // namespace sdl
