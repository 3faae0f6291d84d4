// The cache: a second start reads every picture back unchanged, a changed parameter draws only
// that picture again (and drops its old file), a damaged file is drawn again and repaired, and a
// cache that cannot be written still hands out every picture.
#include "platform/art/art_cache.h"
#include "platform/art/art_library.h"
#include "tests/art/art_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using art_testing::shipped_plants;
using testing_support::TempDir;

// Keying by name lets the tests compare two libraries without relying on the order of their lists.
// On a duplicate name emplace keeps the first image, so the map comes out smaller than the list
// and the counts checked against it no longer agree.
std::map<std::string, art::RgbaImage> by_name(std::vector<art::ArtImage> images) {
    std::map<std::string, art::RgbaImage> out;
    for (art::ArtImage& image : images) {
        out.emplace(image.name, std::move(image.image));
    }
    return out;
}

// Counts only the regular files directly inside the folder. directory_iterator throws when the
// folder does not exist, so call this after a library has filled it.
int files_in(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

// Three plants are enough to show what the cache does with plants.
std::vector<art::PlantPicture> few_plants() {
    const auto& all = shipped_plants();
    // The bound matters when the shipped list could not be read: it is then empty, and begin() + 3
    // would run past its end.
    return {all.begin(), all.begin() + std::min<std::size_t>(3, all.size())};
}

class ArtCacheTest : public ::testing::Test {
protected:
    TempDir scratch{"art"};
    // A path below the scratch folder that the fixture does not create, so a test can let the
    // library make it, put a file in its place or check that it never appears.
    std::filesystem::path folder() const { return scratch.path() / "art"; }
};

TEST_F(ArtCacheTest, ASecondStartReadsEveryPictureBackUnchanged) {
    art::ArtLibrary first(few_plants(), folder());
    const auto drawn = by_name(first.all());
    EXPECT_EQ(first.report().drawn, static_cast<int>(drawn.size()));
    EXPECT_EQ(first.report().loaded, 0);
    EXPECT_TRUE(first.report().problems.empty());
    // One file per picture and nothing besides, so a stray extra file would fail here too.
    EXPECT_EQ(files_in(folder()), static_cast<int>(drawn.size()));

    art::ArtLibrary second(few_plants(), folder());
    const auto loaded = by_name(second.all());
    EXPECT_EQ(second.report().drawn, 0);
    EXPECT_EQ(second.report().loaded, static_cast<int>(drawn.size()));
    // Stops before the loop, where at() would throw on a missing name.
    ASSERT_EQ(loaded.size(), drawn.size());
    for (const auto& [name, image] : drawn) {
        EXPECT_EQ(loaded.at(name).pixels, image.pixels) << name;
    }
}

TEST_F(ArtCacheTest, AChangedParameterDrawsOnlyThatPlantAgainAndDropsItsOldFile) {
    auto plants = few_plants();
    art::ArtLibrary first(plants, folder());
    const auto before = by_name(first.all());
    // A redrawn picture gets a new file, so the count can only stay the same if the old one is
    // removed.
    const int files = files_in(folder());

    // Picks a colour that surely differs from the shipped one. Index 1 is plant_02, since the
    // names count from 1.
    plants[1].petalColor = plants[1].petalColor == "#123456" ? "#654321" : "#123456";
    plants[1].leaves += 1;
    art::ArtLibrary second(plants, folder());
    const auto after = by_name(second.all());
    EXPECT_EQ(second.report().drawn, 1);
    // Every picture but the changed plant still comes from its file.
    EXPECT_EQ(second.report().loaded, static_cast<int>(after.size()) - 1);
    EXPECT_NE(after.at("plant_02").pixels, before.at("plant_02").pixels);
    EXPECT_EQ(after.at("plant_01").pixels, before.at("plant_01").pixels);
    EXPECT_EQ(files_in(folder()), files) << "the old drawing's file is left behind";
}

TEST_F(ArtCacheTest, ADamagedFileIsDrawnAgainAndRepaired) {
    const auto pictures = art::all_pictures(few_plants());
    art::ArtLibrary first(few_plants(), folder());
    const auto originals = by_name(first.all());
    // Used only to work out paths. It agrees with the library's files because folder and pictures
    // are the same.
    const art::ArtCache cache(folder());
    const auto file_of = [&](std::string_view name) {
        for (const art::Picture& picture : pictures) {
            if (picture.name == name) {
                return cache.file_for(picture);
            }
        }
        // An unknown name gives an empty path, which fails the exists() check below before any
        // damage is applied.
        return std::filesystem::path();
    };
    struct Damage {
        const char* picture;
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {
        {"cell",
         [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"icon_gold",
         [](const std::filesystem::path& file) {
             // One pixel byte flipped in the middle of the image.
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             // Opening with in and out together keeps the content, and put() replaces one byte
             // without changing the length. The byte there must not already be 0x5A, or the file
             // would stay undamaged.
             io.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
             io.put('\x5A');
         }},
        {"plant_01",
         [](const std::filesystem::path& file) {
             // The temporary stream closes at the end of the statement, so the text is on disk
             // before the next library reads it.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture";
         }},
        {"bin",
         [](const std::filesystem::path& file) {
             // The header's magic word overwritten, the pixels left whole.
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             io.write("XXXXXXXX", 8);
         }},
        {"box_normal",
         [](const std::filesystem::path& file) {
             // The original bytes stay intact, so only a check of the file's length or end can
             // notice this.
             std::ofstream(file, std::ios::binary | std::ios::app) << "trailing bytes";
         }},
    };
    for (const Damage& damage : damages) {
        const std::filesystem::path file = file_of(damage.picture);
        ASSERT_TRUE(std::filesystem::exists(file)) << damage.picture;
        damage.apply(file);
    }

    art::ArtLibrary second(few_plants(), folder());
    const auto repaired = by_name(second.all());
    // Exactly the five damaged pictures are drawn; a higher count would mean that intact files
    // were rejected as well.
    EXPECT_EQ(second.report().drawn, static_cast<int>(std::size(damages)));
    for (const Damage& damage : damages) {
        EXPECT_EQ(repaired.at(damage.picture).pixels, originals.at(damage.picture).pixels)
            << damage.picture;
    }
    // The second library could hand out correct images without saving them. Only a third start
    // shows that the files themselves were replaced.
    art::ArtLibrary third(few_plants(), folder());
    third.all();
    EXPECT_EQ(third.report().drawn, 0) << "the damaged files were not rewritten";
}

TEST_F(ArtCacheTest, ACacheThatCannotBeWrittenStillHandsOutEveryPicture) {
    // A file where the folder should be.
    std::ofstream(folder()) << "in the way";
    art::ArtLibrary library(few_plants(), folder());
    const auto images = library.all();
    EXPECT_EQ(library.report().drawn, static_cast<int>(images.size()));
    for (const art::ArtImage& image : images) {
        EXPECT_TRUE(image.image.valid()) << image.name;
    }
    // front() on an empty list is undefined, so the test has to stop here if nothing was reported.
    ASSERT_FALSE(library.report().problems.empty());
    EXPECT_NE(library.report().problems.front().find("cannot create the folder"), std::string::npos)
        << library.report().problems.front();
}

TEST_F(ArtCacheTest, OnePictureByNameAndUnknownNames) {
    art::ArtLibrary library(few_plants(), folder());
    const auto plant = library.image("plant_03");
    ASSERT_TRUE(plant.has_value());
    EXPECT_EQ(plant->width, art::kPlantSize);
    EXPECT_FALSE(library.image("plant_04").has_value()) << "only three plants were given";
    EXPECT_FALSE(library.image("").has_value());
    art::ArtLibrary again(few_plants(), folder());
    EXPECT_EQ(again.image("plant_03")->pixels, plant->pixels);
    // Asking for one picture reads one file, not the whole cache, and the first library had saved
    // it after a single request too.
    EXPECT_EQ(again.report().loaded, 1);
}

TEST_F(ArtCacheTest, WithoutAFolderEveryPictureIsDrawnAndNothingIsKept) {
    // An empty path means no cache at all, which is not reported as a problem.
    art::ArtLibrary library(few_plants(), "");
    const auto images = library.all(1);
    EXPECT_EQ(library.report().drawn, static_cast<int>(images.size()));
    EXPECT_TRUE(library.report().problems.empty());
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

// Every picture drawn on one thread and on several (each on its own cairo surface): the same
// names in the same order, pixel for pixel.
TEST(ArtLibraryThreads, DrawingOnManyThreadsGivesTheSamePixelsAsOne) {
    // The empty folder makes both libraries draw. With a shared cache the second would read back
    // the first one's pixels and the comparison would prove nothing.
    const auto serial = art::ArtLibrary(shipped_plants(), "").all(1);
    const auto parallel = art::ArtLibrary(shipped_plants(), "").all(8);
    ASSERT_EQ(serial.size(), parallel.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(parallel[i].name, serial[i].name);
        EXPECT_TRUE(parallel[i].image.pixels == serial[i].image.pixels) << serial[i].name;
    }
}

TEST(ArtCacheHash, CoversNameSizeAndParameters) {
    const art::Picture base{"plant_01", 256, 256, "sprout 0.2", {}};
    // Each call starts from a fresh copy of base, so a differing hash is due to that one edit.
    auto changed = [&](auto apply) {
        art::Picture picture = base;
        apply(picture);
        return art::ArtCache::hash(picture);
    };
    const std::uint64_t plain = art::ArtCache::hash(base);
    EXPECT_EQ(art::ArtCache::hash(base), plain);
    EXPECT_NE(changed([](art::Picture& p) { p.name = "plant_02"; }), plain);
    EXPECT_NE(changed([](art::Picture& p) { p.width = 128; }), plain);
    EXPECT_NE(changed([](art::Picture& p) { p.height = 128; }), plain);
    EXPECT_NE(changed([](art::Picture& p) { p.parameters = "sprout 0.3"; }), plain);
    // A different split of the same characters is a different picture.
    EXPECT_NE(changed([](art::Picture& p) {
                  // Joined end to end, both pairs read "plant_01sprout 0.2", so a hash that ran
                  // the two fields together without marking where one stops would not tell them
                  // apart.
                  p.name = "plant_01s";
                  p.parameters = "prout 0.2";
              }),
              plain);
}

} // namespace
