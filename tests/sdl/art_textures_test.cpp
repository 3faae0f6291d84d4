// The game's art in the window's texture cache: every picture of the art library under its name,
// the gold icon also as rich text's inline icon 0, the second start read back from the cache.
#include "platform/sdl/art_textures.h"

#include "platform/art/art_library.h"
#include "tests/sdl/sdl_test_window.h"
#include "tests/support/temp_dir.h"

#include <filesystem>

namespace {

using sdl_testing::SdlWindowTest;

TEST_F(SdlWindowTest, EveryPictureIsUploadedByNameAndTheSecondStartReadsTheCache) {
    const testing_support::TempDir scratch("art-upload");
    const std::filesystem::path cache = scratch / "art";
    const std::vector<art::PlantPicture> plants = {art::PlantPicture{}, art::PlantPicture{}};
    const std::vector<std::string> names = art::ArtLibrary(plants, {}).names();

    const sdl::ArtUpload first = sdl::upload_art(platform->textures(), plants, cache);
    EXPECT_EQ(first.drawn, static_cast<int>(names.size()));
    EXPECT_TRUE(first.problems.empty());
    for (const std::string& name : names) {
        EXPECT_NE(platform->textures().find(name), nullptr) << name;
    }
    EXPECT_NE(platform->textures().find("plant_02"), nullptr);
    // The inline icons of rich text: the gold coin and the gem.
    EXPECT_NE(platform->textures().find(sdl::TextureCache::text_icon_name(0)), nullptr);
    EXPECT_NE(platform->textures().find(sdl::TextureCache::text_icon_name(1)), nullptr);
    EXPECT_EQ(platform->textures().size(), names.size() + 2);

    const sdl::ArtUpload second = sdl::upload_art(platform->textures(), plants, cache);
    EXPECT_EQ(second.loaded, static_cast<int>(names.size()));
    EXPECT_EQ(second.drawn, 0);
    EXPECT_EQ(second.uploaded, first.uploaded);
}

} // namespace
