// Uploading the art library's pictures.
#include "platform/sdl/art_textures.h"

#include "platform/art/art_library.h"
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace sdl {

// Takes each picture from an art library that lives for this call, repacks its pixels and uploads
// them as a texture under the picture's name. Pictures listed in kTextIconPictures are uploaded a
// second time under a text icon name. The returned ArtUpload gathers the counts, the size and the
// problems of both the library and the uploads, and describe turns the figures into one line.
ArtUpload upload_art(TextureCache& textures, std::vector<art::PlantPicture> plants,
                     const std::filesystem::path& cache_folder, int threads) {
    art::ArtLibrary library(std::move(plants), cache_folder);
    ArtUpload upload;
    for (const art::ArtImage& picture : library.all(threads)) {
        const std::vector<std::uint32_t> words = art::to_argb32(picture.image);
        const auto icon =
            std::find(kTextIconPictures.begin(), kTextIconPictures.end(), picture.name);
        const bool inline_icon = icon != kTextIconPictures.end();
        const int index = static_cast<int>(icon - kTextIconPictures.begin());
        // The order of the tests matters: for a picture outside the icon list, index is one past
        // its end, and inline_icon stops it from being used.
        if (!textures.put_pixels(picture.name, picture.image.width, picture.image.height,
                                 words.data()) ||
            (inline_icon &&
             !textures.put_pixels(TextureCache::text_icon_name(index), picture.image.width,
                                  picture.image.height, words.data()))) {
            upload.problems.push_back("no texture can be made of the picture \"" + picture.name +
                                      "\"; it is drawn as a plain shape");
            continue;
        }
        const int copies = inline_icon ? 2 : 1;
        upload.uploaded += copies;
        // Counts pixel bytes per copy: a 512 x 512 picture adds 1.0, or 2.0 when it is also a text
        // icon.
        upload.megabytes +=
            static_cast<double>(picture.image.pixels.size()) * copies / (1024.0 * 1024.0);
    }
    upload.loaded = library.report().loaded;
    upload.drawn = library.report().drawn;
    // Inserted at the front, so the library's problems are listed before those of the uploads.
    upload.problems.insert(upload.problems.begin(), library.report().problems.begin(),
                           library.report().problems.end());
    return upload;
}

std::string describe(const ArtUpload& upload) {
    char megabytes[32];
    // Formatted here because std::to_string would print six decimals.
    std::snprintf(megabytes, sizeof megabytes, "%.1f", upload.megabytes);
    return "Art: " + std::to_string(upload.loaded) + " pictures from the cache, " +
           std::to_string(upload.drawn) + " drawn, " + std::to_string(upload.uploaded) +
           " textures (" + megabytes + " MB)";
}

} // namespace sdl
